#pragma once

#include <memory>

#include "platform/Geometry.h"

// The window as the shell sees it: its display state, its size, the bounds of
// the display it is on, and the end of the process. The letterbox fit and the
// full-screen switch read and write it here rather than calling the platform
// directly, so they can run without a window: ApplicationMain installs the
// platform's window at start-up, tests install one whose answers they set.
class AppWindow {
public:
    virtual ~AppWindow() = default;

    virtual bool isFullscreen() = 0;
    virtual void setFullscreen(bool fullscreen) = 0;
    // Size of what the renderer draws into, in pixels, in either display
    // state (the letterbox fits into it).
    virtual IntRect windowSize() = 0;
    // Bounds of the display the window is on.
    virtual IntRect displayBounds() = 0;
    // Ends the frame loop after the current step with the given status.
    virtual void exit(int status) = 0;

    // The installed window; before one is installed, a windowed 1920 by 1080
    // stand-in on a display of the same size whose exit does nothing.
    static AppWindow& get();
    static void install(std::shared_ptr<AppWindow> window);

private:
    static std::shared_ptr<AppWindow> current;
};
