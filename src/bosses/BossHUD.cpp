/*
 * Animates and draws the boss health bar. The fight reports health and blows through small
 * setters, update() turns them into eased positions and counters, and draw() reads the results, so
 * a change shows gradually over the next updates.
 */
#include "bosses/BossHUD.h"

#include <algorithm>

#include "app/Main.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Utils.h"

BossHUD::BossHUD() {
    if (Tilesheets::overlay) {
        IMAGE_BG = Tilesheets::overlay->getIndex("bossHPBackBar");
        IMAGE_BAR = Tilesheets::overlay->getIndex("bossHPHealthBar");
        IMAGE_FRONT = Tilesheets::overlay->getIndex("bossHPFrame");
    }
    x = Main::STAGE_HCENTRE;
}

void BossHUD::end() { close = true; }

void BossHUD::doShake() { shake = 15; }

void BossHUD::doPop() { pop = POP_FRAMES; }

// Falls in a straight line with the counter: 24 frames left give 1.25, 12 give 1.125.
Float BossHUD::scale() const { return 1 + POP * static_cast<Float>(pop) / POP_FRAMES; }

void BossHUD::updateBar(Float health, Float fullHealth) {
    hp = std::max<Float>(0, health);
    totalHp = fullHealth;
}

void BossHUD::update() {
    if (pop > 0) --pop;
    if (shake > 0) {
        // Starting from 15, the jitter shrinks to nothing in about 75 updates.
        shake -= 0.2;
        shakeX = Utils::randomFloat(-shake, shake);
        shakeY = Utils::randomFloat(-shake, shake);
    } else {
        shakeX = shakeY = 0;
    }
    if (close) {
        vy += (200 - vy) / 10;
        // The slide nears 200 without reaching it; from rest it passes 190 on the 29th update.
        if (vy > 190) state = FINISHED;
    } else {
        vy += (0 - vy) / 10;
    }
    y = (Main::STAGE_HEIGHT - REST_ABOVE_BOTTOM) + vy;
    currentHp += (hp - currentHp) / 10;
}

void BossHUD::draw(Float, Float, Float) {
    const auto& pack = Tilesheets::overlay;
    if (!pack) return;
    const Float px = x + shakeX;
    const Float py = y + shakeY;
    // A rotation other than 0 places the plate and frame by their own anchor.
    const Float s = scale();
    pack->draw(IMAGE_BG, px, py, 48, false, 1, 0.001, s, s);
    // A zero full health would stretch the fill without end: show it empty.
    const Float fill = totalHp != 0 ? currentHp / totalHp : 0;
    // The left end moves out with the scale, 285 px at 1.25, so the fill stays inside the frame.
    pack->draw(IMAGE_BAR, px - FILL_LEFT * s, py, 40, false, 1, 0, fill * s, s);
    pack->draw(IMAGE_FRONT, px, py, 48, false, 1, 0.001, s, s);
    pack->drawTileData(Main::HUD_CANVAS);
}
