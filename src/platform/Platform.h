#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Geometry.h"

class DisplayObject;

// Receives the platform's events. The platform pumps all pending events at
// the start of each frame, before the frame's step runs, and hands each one
// to the listener in the order they arrived.
class PlatformListener {
public:
    virtual ~PlatformListener() = default;
    virtual void keyDown(int /*keyCode*/) {}
    virtual void keyUp(int /*keyCode*/) {}
    // Pointer position in window pixels.
    virtual void mouseMove(double /*x*/, double /*y*/) {}
    // Buttons: 0 left, 1 right, 2 middle.
    virtual void mouseDown(int /*button*/) {}
    virtual void mouseUp(int /*button*/) {}
    virtual void mouseWheel(int /*delta*/) {}
    virtual void textInput(const std::string& /*utf8*/) {}
    // Game pads, by the pad's instance id.
    virtual void padAdded(int /*id*/) {}
    virtual void padRemoved(int /*id*/) {}
    virtual void padButton(int /*id*/, int /*button*/, bool /*down*/) {}
    virtual void padAxis(int /*id*/, int /*axis*/, double /*value*/) {}
    // The window changed size or display state.
    virtual void resized() {}
};

struct WindowConfig {
    std::string title;
    int width = 1920;
    int height = 1080;
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;
    std::uint32_t background = 0x000000;
};

// The application shell: window, event pump, frame loop and presentation.
namespace Platform {

// Initialises video, audio, game pads and image decoding. With `headless`
// the dummy video driver and a software renderer on a memory surface are
// used, so nothing needs a display. False (with a trace) when SDL fails.
bool init(bool headless = false);
void shutdown();
bool headless();

// Opens the one window (or, headless, the off-screen surface of its size).
bool openWindow(const WindowConfig& config);

void setListener(PlatformListener* listener);

bool isFullscreen();
void setFullscreen(bool fullscreen);
// Size of the window's drawable area in pixels.
IntRect windowSize();
// Bounds of the display the window is on.
IntRect displayBounds();

// Runs the frame loop: exactly 60 steps per second on a monotonic clock
// (a fixed-step accumulator with a bounded catch-up after a stall). Each
// step pumps the events, calls `step`, then presents the display tree from
// `stage`. Returns the exit status when the window is closed (0) or
// `exit` was called.
int run(const std::function<void()>& step, const DisplayObject& stage);

// Ends the loop after the current step with the given status.
void exit(int status);

// Pumps pending events to the listener (run does this every step).
void pumpEvents();

// Renders the display tree into the window (or the headless surface).
void present(const DisplayObject& stage);

// Milliseconds since the process started.
std::uint32_t millis();

}  // namespace Platform
