/*
 * Runs a menu button from its entrance to its selection. The constructor measures the hit box and
 * lets setupEffect displace, scale or fade the button; each update then moves those values one
 * step until the effect timer runs out. The same update repeats the selection while the mouse is
 * held, and draw applies the current offsets, scale and alpha to image and text alike.
 */
#include "ui/Button.h"

#include <algorithm>
#include <utility>

#include "app/Audio.h"
#include "app/Controls.h"
#include "app/Main.h"
#include "app/Sounds.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "platform/Trace.h"
#include "ui/Menu.h"
#include "world/Utils.h"

namespace {

// Frames of the effects that run longer.
constexpr Int LONG_EFFECT = 180;
// The held-mouse repeat: silent selections from frame 11, every second frame
// to 120, every frame to 180, five per frame after.
constexpr Int REPEAT_START = 10;
constexpr Int REPEAT_EVERY_FRAME = 120;
constexpr Int REPEAT_FIVE_TIMES = 180;

}  // namespace

Button::Button(Int image, Callback callback, Params params, Int x, Int y, Int alignment, std::string string,
               Int effect, Int effectDelay, std::string label, bool continuous, bool backButton, Float alpha,
               Float scale)
    : image(image),
      index(Menu::numButtons),
      callback(std::move(callback)),
      params(std::move(params)),
      x(x),
      y(y),
      label(std::move(label)),
      alignment(alignment),
      continuous(continuous),
      backButton(backButton),
      scaleX(scale),
      scaleY(scale),
      alpha(alpha),
      string(std::move(string)) {
    // Measures the member, since the parameter of the same name has been moved from. Without a
    // font or sheet the size is 0 by 0.
    if (image == -1) {
        width = Menu::normalFont ? Menu::normalFont->getWidth(this->string) : 0;
        height = Menu::normalFont ? Menu::normalFont->height >> 1 : 0;
    } else if (Menu::tileSheet) {
        width = Menu::tileSheet->getData(image, 2);
        height = Menu::tileSheet->getData(image, 3);
    }
    // Comes after the initialisers because an effect overrides them: code 10 starts at alpha 0 and
    // scaleY 4 whatever was passed.
    setupEffect(effect, effectDelay);
}

void Button::setupEffect(Int code, Int delay) {
    effect = code;
    effectDelay = delay;
    effectTimer = code == 3 || code == 5 ? LONG_EFFECT : 60;
    visible = delay == 0;
    const Float H = Main::STAGE_HEIGHT;
    const Float W = Main::STAGE_WIDTH;
    switch (code) {
        case 0: scaleX = scaleY = 0; break;
        case 1: scaleX = 0; break;
        case 2: scaleY = 0; break;
        case 3:
        case 5: oy = -H; break;
        case 4: oy = H; break;
        case 6: ox = W; break;
        case 7: ox = -W; break;
        case 8: shake = 8; break;
        case 9: scaleY = 4; break;
        case 10:
            scaleY = 4;
            alpha = 0;
            break;
        case 12: alpha = 0; break;
        default: break;
    }
}

void Button::select(bool sound) {
    // Each parameter is traced only as the word object, so two give [object,object].
    std::string text = "[";
    for (std::size_t i = 0; i < params.size(); ++i) text += (i ? ",object" : "object");
    TRACE(std::string("select(") + (sound ? "true" : "false") + ")");
    TRACE("  params = " + (params.empty() ? std::string("null") : text + "]"));
    // A copy: the callback may reset the menu and drop this button.
    Callback run = callback;
    // The callback finishes before the sound starts; without a callback the sound still plays.
    if (run) run(params);
    if (sound) Audio::playSound(Sounds::ui_select);
    TRACE("  callback done...");
}

void Button::update() {
    updateEffect();
    if (!continuous || !Controls::leftMouseDown || Menu::cursorPos != index) return;
    const Int t = Controls::mouseDownTimer;
    if (t <= REPEAT_START) return;
    if (t <= REPEAT_EVERY_FRAME) {
        // Only even counts select, so the first repeat comes at 12, then 14, up to 120.
        if (t % 2 == 0) select(false);
    } else if (t <= REPEAT_FIVE_TIMES) {
        select(false);
    } else {
        for (int i = 0; i < 5; ++i) select(false);
    }
}

void Button::updateEffect() {
    if (effect == EFFECT_NONE) return;
    if (effectDelay > 0) {
        // The frame that ends the delay only shows the button; the first step follows on the next
        // update.
        if (--effectDelay == 0) visible = true;
        return;
    }
    stepEffect();
    // Counts down after the step, so a timer of 60 gives 60 steps, which see the values 60 down to
    // 1.
    if (--effectTimer == 0) effect = EFFECT_NONE;
}

void Button::springStep() {
    // Damped spring towards scale 1 on both axes: from 0 the first step adds 0.7 * 0.3 = 0.21, the
    // second about 0.313, giving about 0.523.
    vx = friction * (vx + spring * (1 - scaleX));
    scaleX += vx;
    vy = friction * (vy + spring * (1 - scaleY));
    scaleY += vy;
    // The motion dies out over the last 29 frames.
    if (effectTimer <= 29) spring *= 0.8;
}

void Button::stepEffect() {
    switch (effect) {
        case 0:
        case 1:
        case 2:
        case 9: springStep(); break;
        case 3:
            vy += 1;
            oy += vy;
            // Landing stops at the resting place and rebounds at half speed: 20 down becomes 10
            // up.
            if (oy >= 0) {
                oy = 0;
                vy *= -0.5;
            }
            break;
        case 4:
        // Keeps 70% of the offset each frame: 100, 70, 49.
        case 5: oy += -0.3 * oy; break;
        case 6:
        case 7: ox += -0.3 * ox; break;
        case 8:
            shake -= 0.1;
            if (shake <= 0) {
                effect = EFFECT_NONE;
            } else {
                ox = Utils::shake(shake);
                oy = Utils::shake(shake);
            }
            break;
        case 10:
            // The clamp stops the shrink at exactly 1, on the seventh step from 4.
            if (scaleY > 1) scaleY = std::max(1.0, 0.8 * scaleY);
            if (alpha < 1) alpha += 0.05;
            break;
        case 11:
            // Speeds up instead of settling: vx is 21, then 35.7, approaching 70 per frame.
            vx = (spring * 100 + vx) * friction;
            ox += vx;
            break;
        case 12: alpha = 0; break;
        default: break;
    }
}

void Button::draw(Int) {
    if (layer != 0) return;
    if (image != -1 && Menu::tileSheet) {
        lum = 1;
        Menu::tileSheet->draw(image, x + ox, y + oy, alignment, false, alpha, rotation, scaleX, scaleY, 1, 1, 1);
    }
    if (!string.empty() && Menu::normalFont) {
        // Hovering dims only the text; the image is drawn at full brightness.
        lum = Menu::mouseOver.get() == this ? 0.8 : 1;
        Menu::normalFont->draw(string, x + ox, y + oy, alignment, alpha, rotation, scaleX, scaleY, lum, lum, lum);
    }
}
