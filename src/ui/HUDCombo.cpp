/*
 * Steps the combo panel's animation in update and queues its tiles and text in draw; the object's
 * fields are the link between the two. Tile indices are looked up once, in the constructor, and
 * stay at -1 if there is no overlay pack at that moment. The value of targetX decides whether
 * update eases the panel in or flies it out.
 */
#include "ui/HUDCombo.h"

#include <algorithm>

#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "ui/HUD.h"

namespace {
// Frames a combo lasts after its last hit.
constexpr Float COMBO_FRAMES = 120;
}  // namespace

HUDCombo::HUDCombo() {
    if (const auto& pack = Tilesheets::overlay) {
        BG = pack->getIndex("combo_holder");
        BAR = pack->getIndex("combo_bar");
        BAR_BG = pack->getIndex("combo_barBehind");
        BAR_END = pack->getIndex("combo_barEnd");
        BAR_FLASH = pack->getIndex("combo_bar_white");
    }
}

void HUDCombo::update(Int timer) {
    if (targetX == 0) {
        x += (targetX - x) / 3;
        if (alpha < 1) alpha = std::min(1.0, alpha + 0.1);
    } else {
        // Flying out: a short push to the right, then ever faster to the left.
        x += speed;
        // Once x has passed to the left of targetX the panel stops there; until then it gains
        // speed and fades.
        if (targetX > x) {
            speed = 0;
        } else {
            speed -= 2;
            if (alpha > 0) alpha = std::max(0.0, alpha - 0.045);
        }
    }
    // COMBO_FRAMES is a Float, so the fraction is kept: 60 frames left give 0.5.
    barScale = timer / COMBO_FRAMES;
    // A damped spring around 1: from scale 1 and speed 1 it goes to 1.6, 1.78, then back to about
    // 1.65.
    fontScaleSpeed = ((1 - fontScale) * 0.5 + fontScaleSpeed) * 0.6;
    fontScale += fontScaleSpeed;
    if (flash > 0) flash = std::max(0.0, flash - 0.04);
    if (color < 1) color = std::min(1.0, color + 0.02);
}

void HUDCombo::draw(Float hx, Float hy) {
    if (alpha <= 0.1) return;
    const auto& pack = Tilesheets::overlay;
    if (!pack) return;
    const Float left = hx + x;
    const Float top = hy + y;
    pack->draw(BAR_BG, left + 90, top + 255, 40, false, alpha, 0.01, 1, 1, 1, color, color);
    pack->draw(BAR, left + 90, top + 255, 40, false, alpha, 0.01, barScale, 1, 1, color, color);
    // The end cap follows the bar's scaled width: offset 166 when full, 128.5 at half.
    pack->draw(BAR_END, left + 91 + 75 * barScale, top + 260, 48, false, alpha, 0.01, 1, 1, 1, color, color);
    pack->draw(BAR_FLASH, left + 90, top + 255, 40, false, flash, 0.01, barScale, 1, 1, color, color);
    pack->draw(BG, left + 127, top + 247, 48, false, alpha, 0.01, 1, 1, 1, color, color);
    if (HUD::comboFont) {
        HUD::comboFont->draw(string, left + 175, top + 235, 40, alpha, 0.01, fontScale, fontScale, 1, color, color);
    }
}
