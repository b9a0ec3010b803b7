#include "app/Controls.h"

#include "app/App.h"
#include "app/Main.h"
#include "platform/Platform.h"

Float Controls::mouseX = 0;
Float Controls::mouseY = 0;

namespace {
class ControlsListener : public PlatformListener {
public:
    void keyDown(int keyCode) override {
        if (auto screen = Main::app) screen->keyDown(keyCode);
    }
    void keyUp(int keyCode) override {
        if (auto screen = Main::app) screen->keyUp(keyCode);
    }
    void resized() override { Main::stageResized(); }
};
}  // namespace

void Controls::init() {
    static ControlsListener listener;
    Platform::setListener(&listener);
}

void Controls::update() {}
