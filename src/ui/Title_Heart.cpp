/*
 * Gives each heart a random picture, place and drift near the stage centre, then steps its motion,
 * size and opacity once per update and draws it only while the overlay pack exists.
 */
#include "ui/Title_Heart.h"

#include <algorithm>
#include <cmath>

#include "app/Main.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::vector<std::shared_ptr<Title_Heart>> Title_Heart::title_hearts;

namespace {
// Updates a heart stays before it fades.
constexpr Int SHOWN = 120;
}  // namespace

void Title_Heart::add() { title_hearts.push_back(std::make_shared<Title_Heart>()); }

Title_Heart::Title_Heart() {
    const std::string name = "heart000" + std::to_string(Utils::randomInt(4) + 1);
    image = Tilesheets::overlay ? Tilesheets::overlay->getIndex(name) : -1;
    x = Main::STAGE_HCENTRE + Utils::randomFloat(-40, 40) + 100;
    y = Main::STAGE_VCENTRE + Utils::randomFloat(-150, 0) + 50;
    vx = Utils::randomFloat(-0.5, 3);
    vy = -2;
    rotation = vx * 0.2;
    if (rotation == 0) rotation = 0.0001;
}

void Title_Heart::update() {
    x += vx;
    y += vy;
    // Scale heads for 1 as a damped spring, overshooting a little before it settles: from 0.01 the
    // first speed is 0.99 * 0.1 * 0.7 = 0.0693.
    scaleSpeed = ((1 - scale) * 0.1 + scaleSpeed) * 0.7;
    scale += scaleSpeed;
    const Int t = timer++;
    if (t < SHOWN) {
        alpha = std::min(1.0, alpha + 0.2);
    } else if (alpha > 0) {
        alpha -= 0.1;
        if (alpha <= 0) {
            alpha = 0;
            // Set once, as this branch needs alpha above 0; the heart stays in title_hearts until
            // its owner removes it.
            state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        }
    }
    rotationBounce += 0.05;
}

void Title_Heart::draw() {
    if (!Tilesheets::overlay) return;
    Tilesheets::overlay->draw(image, x, y, 48, false, alpha, rotation + std::cos(rotationBounce) * Utils::DEGREES_30,
                              scale, scale);
}
