#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DisplayObject;

// The program's entry: the fixed application configuration and the start of
// the platform's application (window, event loop) with the document object.
class ApplicationMain {
public:
    struct WindowEntry {
        int antialiasing = 0;
        unsigned background = 0x000000;
        bool borderless = false;
        bool depthBuffer = false;
        int display = 0;
        bool fullscreen = false;
        bool hardware = true;
        int height = 1080;
        std::string parameters = "{}";
        bool resizable = true;
        bool stencilBuffer = true;
        std::string title = "The Lantern Rovers";
        bool vsync = true;
        int width = 1920;
        // x and y are left unset: the platform places the window.
    };

    struct Config {
        std::string build = "850";
        std::string company = "";
        std::string file = "The Lantern Rovers";
        int fps = 60;
        std::string name = "The Lantern Rovers";
        std::string orientation = "landscape";
        std::string packageName = "com.brackwell.tinderhop.Tinderhop";
        std::string version = "1.0.0";
        std::vector<WindowEntry> windows = {WindowEntry{}};
    };

    static const Config config;

    // Runs the program: opens the window, starts up, runs the frame loop until
    // the window is closed or a screen ends the process, and returns the exit
    // status. An error that reaches the top ends the process with "Error : ".
    static int main();

    // The start-up that main runs before its frame loop: seeds the random
    // source, opens the platform and the window (headless: SDL's dummy video
    // and audio and an off-screen output, so nothing needs a display), takes
    // the user folder for this game (UserFolder; a second game on it is told
    // on standard error and on screen) and removes the temporaries that cut
    // off writes left there, then the asset layer and the document, whose
    // start-up runs as it is added to the stage. The caller then steps
    // frames through Main::enterFrame, and ends the run with Main::endRun.
    // False (with a trace, the platform shut down again) when video or the
    // window cannot start.
    static bool start(std::uint64_t seed, bool headless = false);

    // The platform's stage (the display-tree root) and its root container.
    static std::shared_ptr<DisplayObject> stage;
    static std::shared_ptr<DisplayObject> root;

private:
    static int run();
};
