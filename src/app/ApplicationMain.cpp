#include "app/ApplicationMain.h"

#include <chrono>
#include <exception>
#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/AppWindow.h"
#include "app/DocumentClass.h"
#include "app/Main.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/UserFolder.h"
#include "skeletal/data/ErrorReport.h"

namespace {
// The platform's window behind the shell's window seam.
class PlatformWindow : public AppWindow {
public:
    bool isFullscreen() override { return Platform::isFullscreen(); }
    void setFullscreen(bool fullscreen) override { Platform::setFullscreen(fullscreen); }
    IntRect windowSize() override { return Platform::windowSize(); }
    IntRect displayBounds() override { return Platform::displayBounds(); }
    void exit(int status) override { Platform::exit(status); }
};
}  // namespace

const ApplicationMain::Config ApplicationMain::config{};
std::shared_ptr<DisplayObject> ApplicationMain::stage;
std::shared_ptr<DisplayObject> ApplicationMain::root;

int ApplicationMain::main() {
    try {
        return run();
    } catch (const std::exception& e) {
        // A skeletal Exception prints its class name; its message goes to
        // standard error with the rest.
        ErrorReport::fatal(e);
    } catch (...) {
        Trace::fatal("unknown error", "an error of unknown type reached the top of the program");
    }
}

bool ApplicationMain::start(std::uint64_t seed, bool headless) {
    Random::seed(seed);
#if defined(__GLIBC__)
    // The start and every screen change allocate and free buffers of a few
    // megabytes (decoded pictures, pixel conversions, the software
    // renderer's surfaces): kept in the heap for the next one instead of
    // each being mapped anew from the system and faulted in page by page,
    // which costs more than the work done in them. Only a top of the heap
    // freed past 64 MB is given back.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif

    if (!Platform::init(headless)) return false;
    const WindowEntry& entry = config.windows.front();
    WindowConfig window;
    window.title = entry.title;
    window.width = entry.width;
    window.height = entry.height;
    window.resizable = entry.resizable;
    window.vsync = entry.vsync;
    window.fullscreen = entry.fullscreen;
    window.background = entry.background;
    if (!Platform::openWindow(window)) {
        Platform::shutdown();
        return false;
    }
    AppWindow::install(std::make_shared<PlatformWindow>());

    // One game per user folder, decided before anything there is read or
    // written. A second game says so here and on screen, and ends without
    // writing (Main::prerenderingCompleted); the first clears away what
    // writes cut off in earlier runs left behind.
    if (UserFolder::claim() == UserFolder::Claim::IN_USE) {
        std::cerr << "The Lantern Rovers is already running on the user folder " << Files::userRoot()
                  << "; this copy ends without saving anything." << std::endl;
    } else {
        UserFolder::removeStaleTemporaries();
    }

    // The start step: the asset layer, then the document, whose start-up runs
    // as it is added to the stage.
    Assets::init();
    stage = std::make_shared<DisplayObject>();
    root = std::make_shared<DisplayObject>();
    stage->addChild(root);
    DocumentClass::create(stage, root);
    return true;
}

int ApplicationMain::run() {
    if (!start(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()))) return -1;
    int status = Platform::run(Main::enterFrame, *stage);
    Main::endRun();
    Platform::shutdown();
    return status;
}
