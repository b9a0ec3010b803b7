#include "ui/Transition.h"

#include <algorithm>

#include "app/App.h"
#include "app/Main.h"
#include "graphics/Gfx.h"
#include "graphics/Tilesheets.h"
#include "platform/Bitmap.h"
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

// The strip's index in the overlay pack. Until the pack registry builds the
// overlay pack the strip is drawn as a plain rectangle and has no index.
void lookUpStrip() { Transition::IMAGE_FLASH_STRIP = 0; }

// Takes one loading-screen picture off the stage and releases its pixels.
void dropLoadingPicture(std::shared_ptr<DisplayObject>& picture) {
    if (!picture) return;
    if (DisplayObject* parent = picture->parent()) parent->removeChild(picture);
    if (picture->bitmap) picture->bitmap->dispose();
    picture = nullptr;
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
    if (dir == OUT && Tilesheets::bmp) {
        if (Tilesheets::bmp->alpha > 0) {
            Tilesheets::bmp->alpha -= STEP;
            if (Tilesheets::bg) Tilesheets::bg->alpha -= STEP;
        } else {
            dropLoadingPicture(Tilesheets::bmp);
            dropLoadingPicture(Tilesheets::bg);
        }
    }

    if (dir == OUT && progress < 0) dir = NONE;
}

void Transition::draw() {
    Float alpha = std::min(progress, 1.0);
    // A white strip placed as the strip image would be: a 100 by 543 picture
    // at alignment STRIP_ALIGNMENT (centred horizontally, top edge at
    // STRIP_Y), scaled 20 by 2, flushed on the HUD canvas over everything.
    static_assert(STRIP_ALIGNMENT == 17);
    constexpr Float width = 100 * STRIP_SCALE_X, height = 543 * STRIP_SCALE_Y;
    Main::HUD_CANVAS->graphics.fillRect(Main::STAGE_HCENTRE - width / 2, STRIP_Y, width, height, 0xFFFFFF, alpha);
}
