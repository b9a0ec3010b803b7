/*
 * Scatters sparkles around a point near the stage centre, lifts them slowly and runs their opacity
 * up and down by an update counter, with drawing skipped while there is no overlay pack.
 */
#include "ui/Title_Sparkle.h"

#include <algorithm>

#include "app/Main.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::vector<std::shared_ptr<Title_Sparkle>> Title_Sparkle::title_sparkles;

namespace {
// Updates a sparkle stays before it fades.
constexpr Int SPARKLE_SHOWN = 30;
}  // namespace

void Title_Sparkle::add() { title_sparkles.push_back(std::make_shared<Title_Sparkle>()); }

Title_Sparkle::Title_Sparkle() {
    const std::string name = "sparkle000" + std::to_string(Utils::randomInt(3) + 1);
    image = Tilesheets::overlay ? Tilesheets::overlay->getIndex(name) : -1;
    x = Main::STAGE_HCENTRE + Utils::randomFloat(-300, 300) + 100;
    y = Main::STAGE_VCENTRE + Utils::randomFloat(-300, 300) + 50;
}

void Title_Sparkle::update() {
    y -= 0.3;
    // Closes a fifteenth of the remaining gap each update, so the size nears 1 without
    // overshooting: 0.01 becomes 0.076.
    scale += (1 - scale) / 15;
    const Int t = timer++;
    if (t < SPARKLE_SHOWN) {
        alpha = std::min(1.0, alpha + 0.1);
    } else if (alpha > 0) {
        // Half the speed of the fade-in: about twenty updates down against ten up.
        alpha -= 0.05;
        if (alpha <= 0) {
            alpha = 0;
            state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        }
    }
}

void Title_Sparkle::draw() {
    if (!Tilesheets::overlay) return;
    Tilesheets::overlay->draw(image, x, y, 48, false, alpha, rotation, scale, scale);
}
