#include "ui/Transition.h"

#include <algorithm>

#include "app/App.h"
#include "app/Main.h"
#include "graphics/Gfx.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/DisplayObject.h"

Int Transition::dir = Transition::NONE;
Float Transition::progress = 0;
Transition::ScreenFactory Transition::nextApp;
Int Transition::IMAGE_FLASH_STRIP = 0;

namespace {
constexpr Float STEP = 0.1;
// Where the strip is drawn: centred horizontally, top edge just above the
// stage, stretched over it.
constexpr Float STRIP_Y = -3;
constexpr Int STRIP_ALIGNMENT = Gfx::TOP | Gfx::HCENTRE;
constexpr Float STRIP_SCALE_X = 20;
constexpr Float STRIP_SCALE_Y = 2;

// The strip's index in the overlay pack; -1 while there is no overlay pack.
void lookUpStrip() {
    Transition::IMAGE_FLASH_STRIP = Tilesheets::overlay ? Tilesheets::overlay->getIndex("flash_strip") : -1;
}
}  // namespace

void Transition::start(ScreenFactory next, Int direction) {
    // Refreshed even when the request is dropped below.
    lookUpStrip();
    if (dir != NONE) return;
    dir = direction;
    progress = direction == IN ? 0 : 1;
    nextApp = std::move(next);
}

void Transition::update() {
    Int d = dir;
    progress += d * STEP;

    if (progress > 2 && d == IN) {
        dir = OUT;
        // Held for the call: the old screen is dropped when the new one is stored.
        if (auto old = Main::app) old->clear();
        Main::app = nextApp ? nextApp() : std::make_shared<App>();
        if (auto screen = Main::app) screen->start();
        Main::PARENT->scaleX = 1;
        Main::PARENT->scaleY = 1;
        Main::HUD_CANVAS->graphics.clear();
        // The new screen's start may have rebuilt the overlay pack.
        lookUpStrip();
    }

    // The uncovering also takes away the loading screen the pre-rendering left.
    if (dir == OUT) Tilesheets::fadeOutLoadingScreen();

    if (dir == OUT && progress < 0) dir = NONE;
}

void Transition::draw() {
    Float alpha = std::min(progress, 1.0);
    const std::shared_ptr<TexturePack>& overlay = Tilesheets::overlay;
    if (overlay && IMAGE_FLASH_STRIP >= 0) {
        overlay->draw(IMAGE_FLASH_STRIP, Main::STAGE_HCENTRE, STRIP_Y, STRIP_ALIGNMENT, false, alpha, 0, STRIP_SCALE_X,
                      STRIP_SCALE_Y);
        overlay->drawTileData(Main::HUD_CANVAS);
        return;
    }
    // Without the overlay pack: a white strip where the image would be.
    constexpr Float width = 100 * STRIP_SCALE_X, height = 544 * STRIP_SCALE_Y;
    Main::HUD_CANVAS->graphics.fillRect(Main::STAGE_HCENTRE - width / 2, STRIP_Y, width, height, 0xFFFFFF, alpha);
}
