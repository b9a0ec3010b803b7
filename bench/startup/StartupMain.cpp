// The start-up figures of the real program: how long it takes from the
// process's start to the title, and how much memory it holds there and on
// the world map. One run per process, as a player's start is: the program
// starts as main starts it (SDL_VIDEODRIVER=dummy gives it no display), its
// own frame loop paces the steps at 60 a second and presents every frame,
// and between two steps the keys a player would press reach the input hub.
//
// The road: the title, reached once it has been presented (the moment a
// player first sees it) and measured once its transition has opened; then
// Enter continues the game saved in slot 0, which stands on the world map;
// the world map is measured after two seconds there. Prints one line of
// "name value" pairs:
//   title_s     seconds from the process's start to the title's first present
//   title_cpu_s the processor time the process used until then, in seconds
//   title_steps the steps of the frame loop run until then
//   title_paced_steps  those of them the loop runs at their time, 60 a
//               second (the rest, the loading screen's build steps, run as
//               soon as the step before is shown): the loop alone takes
//               title_paced_steps / 60 seconds
//   title_mb    resident memory once the title is up, in megabytes (VmRSS)
//   title_peak_mb  the most resident memory until then (VmHWM)
//   map_mb      resident memory on the world map
//   map_peak_mb the most resident memory until then
// With --title the run ends at the title (the world map's figures are -1).
// Exits 1 (with the reason on standard error) when a step is not reached.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "app/ApplicationMain.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "graphics/Tilesheets.h"
#include "platform/Files.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "platform/Trace.h"
#include "ui/Title.h"
#include "ui/Transition.h"
#include "world/Map.h"

namespace {

constexpr int FPS = 60;
constexpr int WORLD_MAP = 900;

// Slot 0 as a player has it who has finished the tutorial and stands on the
// world map beside the lighthouse.
const std::string SAVED_GAME =
    "GIVE_LOCATION,EMPTY,TUTORIAL0,4,TUTORIAL_CALLBACK,1,QUEST_HAT,1,LEVEL_101,0,LEVEL_TREEVALE,-1,"
    "MAP_LOCATION_X,5160,MAP_LOCATION_Y,2680,PLAYER_GOLD,37,PLAYER_HP,3,PLAYER_HP_TOTAL,3,PLAYER_XP,20,"
    "PLAYER_XP_TARGET,50,PLAYER_LEVEL_HEALTH,0,PLAYER_LEVEL_STRENGTH,2,PLAYER_LEVEL_ROCK,0,";

// The processor time the process has used, in seconds.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in megabytes; -1 unknown.
double statusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
    }
    return -1;
}

bool settled() { return Transition::dir == Transition::NONE && !Tilesheets::prerendering; }

// The road's steps, one of which is under way.
enum class Step { TITLE_SHOWN, TITLE_UP, CONTINUE, WORLD_MAP, DONE };

struct Run {
    bool titleOnly = false;
    Step step = Step::TITLE_SHOWN;
    int frame = 0;
    int mark = 0;  // the frame a step began
    int titleSteps = -1;
    int titlePacedSteps = -1;
    // Steps run so far that the frame loop ran at their time.
    int pacedSteps = 0;
    double titleSeconds = -1, titleCpuSeconds = -1, titleMb = -1, titlePeakMb = -1, mapMb = -1, mapPeakMb = -1;
    std::string failure;

    // Called before each step of the loop: what the previous steps left on
    // screen has been presented.
    void before() {
        ++frame;
        // The loading screen's steps past its fade run as soon as the one
        // before is shown (Main::enterFrame hurries them).
        if (!Tilesheets::prerendering || Tilesheets::fadingIn()) ++pacedSteps;
        switch (step) {
            case Step::TITLE_SHOWN:
                if (std::dynamic_pointer_cast<Title>(Main::app)) {
                    titleSeconds = Platform::millis() / 1000.0;
                    titleCpuSeconds = processorSeconds();
                    titleSteps = frame - 1;
                    titlePacedSteps = pacedSteps - 1;
                    step = Step::TITLE_UP;
                }
                break;
            case Step::TITLE_UP:
                if (settled()) {
                    titleMb = statusMegabytes("VmRSS");
                    titlePeakMb = statusMegabytes("VmHWM");
                    if (titleOnly) {
                        step = Step::DONE;
                        Platform::exit(0);
                        break;
                    }
                    Controls::keyDown(KeyCodes::ENTER);
                    step = Step::CONTINUE;
                    mark = frame;
                }
                break;
            case Step::CONTINUE:
                // A press held as long as a person's.
                if (frame - mark == 6) Controls::keyUp(KeyCodes::ENTER);
                if (std::dynamic_pointer_cast<Game>(Main::app) && Map::place == WORLD_MAP && settled()) {
                    step = Step::WORLD_MAP;
                    mark = frame;
                }
                break;
            case Step::WORLD_MAP:
                if (frame - mark == 2 * FPS) {
                    mapMb = statusMegabytes("VmRSS");
                    mapPeakMb = statusMegabytes("VmHWM");
                    step = Step::DONE;
                    Platform::exit(0);
                }
                break;
            case Step::DONE: break;
        }
        if (step != Step::DONE && frame > 60 * FPS) {
            failure = "the world map was not reached within a minute of play";
            Platform::exit(1);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // No display, whatever the caller's environment has.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Trace::setSink([](const std::string&) {});
    const std::filesystem::path user =
        std::filesystem::temp_directory_path() / ("lantern-startup-" + std::to_string(getpid()));
    std::filesystem::remove_all(user);
    std::filesystem::create_directories(user);
    Files::setUserRoot(user.string());

    Run run;
    run.titleOnly = argc > 1 && std::string(argv[1]) == "--title";
    int status = 1;
    if (ApplicationMain::start(1)) {
        if (!Files::writeUserText("saves/save0.xml", SAVED_GAME)) run.failure = "the saved game could not be written";
        if (run.failure.empty()) {
            status = Platform::run(
                [&run] {
                    run.before();
                    if (!Platform::exitRequested()) Main::enterFrame();
                },
                *ApplicationMain::stage);
        }
        Main::endRun();
        Platform::shutdown();
    } else {
        run.failure = "the program did not start";
    }
    std::filesystem::remove_all(user);
    if (run.step != Step::DONE) {
        std::cerr << "start-up road failed: " << (run.failure.empty() ? "it ended early" : run.failure) << "\n";
        return 1;
    }
    std::printf("title_s %.3f title_cpu_s %.3f title_steps %d title_paced_steps %d title_mb %.1f title_peak_mb %.1f "
                "map_mb %.1f map_peak_mb %.1f\n",
                run.titleSeconds, run.titleCpuSeconds, run.titleSteps, run.titlePacedSteps, run.titleMb,
                run.titlePeakMb, run.mapMb, run.mapPeakMb);
    return status;
}
