#include "bosses/BombBreakfast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Explosion.h"
#include "world/Map.h"
#include "world/Sprites.h"

BombBreakfast::BombBreakfast(Int team, const std::string& image, Float vx, Float vy)
    : LitBomb(image, team, vx, vy, FUSE) {}

void BombBreakfast::update() {
    GameObject::update();
    scaleSpring();

    if (inWater) {
        drift();
    } else {
        if (timer-- <= 1) detonate();
        vy += weight;
    }

    collideWithEnemy();
    Sprites::move(this, 1);

    spin();
    if (!inWater) fuseSpark();
    // Flashing red, four frames on and four off, as the fuse runs out.
    if (warning()) green = blue = (timer / 4) % 2 == 0 ? 0.25 : 1;
}

bool BombBreakfast::warning() const {
    return !inWater && timer <= WARN_FRAMES;
}

Float BombBreakfast::floorBelow() const { return FloorMark::floorBelow(x, y, FLOOR_SEARCH_ROWS); }

void BombBreakfast::draw(Float r, Float g, Float b) {
    const auto& pack = Tilesheets::game;
    const Float floorY = floorBelow();
    if (visible && pack && IMAGE_SHADOW >= 0 && !std::isnan(floorY)) {
        const Float sx = x - Map::cameraLeft;
        const Float sy = floorY - Map::cameraTop + z;
        if (warning()) {
            // The floor its blast will cover, blinking faster as it nears.
            FloorMark::drawWarning(*this, sx, sy, BLAST, timer, WARN_FRAMES);
        }
        // Its shadow, darker and larger the nearer it falls to the floor.
        const Float near = 1 - std::clamp((floorY - y) / 480.0, 0.0, 1.0);
        pack->draw(IMAGE_SHADOW, sx, sy, 48, false, 0.5 + 0.5 * near, 0.01, 0.5 + 0.5 * near,
                   0.5 + 0.5 * near);
    }
    LitBomb::draw(r, g, b);
}

void BombBreakfast::collideWithEnemy() {
    auto other = Sprites::collideWithEnemy(this, true);
    if (other && other != Sprites::nullSprite) detonate();
}

void BombBreakfast::detonate() {
    const bool alreadyGone = state == Sprites::STATE_ABOUT_TO_BE_CLEARED;
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    // Touching a target on the fuse's last frame explodes the bomb once.
    if (alreadyGone) return;
    // The boss throws them in volleys: each flashes over its own blast.
    auto blast = std::make_shared<Explosion>(team, 240, 5, true);
    blast->flashesScreen = false;
    Sprites::add(blast, true, true, x, y, z);
}

void BombBreakfast::verticalCollision(Int) {
    if (inWater) {
        vy *= -0.5;
        return;
    }
    const Float sign = vy > 0 ? 1 : (vy < 0 ? -1 : 0);
    // Under a low ceiling the bounce is small.
    const bool lowCeiling = Map::solid(Map::xToColumn(x), Map::yToRow(y) - 1);
    vy = sign * (lowCeiling ? -5 : -15);
    rotation = 0.01;
    xScale = yScale = 1.2;
}
