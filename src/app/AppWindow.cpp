/*
 * Holds the one window the shell talks to, making a detached one on first use so that get always
 * returns a valid reference.
 */
#include "app/AppWindow.h"

namespace {
class DetachedWindow : public AppWindow {
public:
    bool isFullscreen() override { return fullscreen; }
    // Only the flag changes: both rectangles stay the same in full screen.
    void setFullscreen(bool value) override { fullscreen = value; }
    IntRect windowSize() override { return {0, 0, 1920, 1080}; }
    IntRect displayBounds() override { return {0, 0, 1920, 1080}; }
    void exit(int) override {}

private:
    bool fullscreen = false;
};
}  // namespace

std::shared_ptr<AppWindow> AppWindow::current;

AppWindow& AppWindow::get() {
    if (!current) current = std::make_shared<DetachedWindow>();
    return *current;
}

void AppWindow::install(std::shared_ptr<AppWindow> window) { current = std::move(window); }
