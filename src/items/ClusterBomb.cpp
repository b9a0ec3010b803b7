/*
 * Explodes like the base bomb and then launches three plain bombs from half its height above its
 * position.
 */
#include "items/ClusterBomb.h"

#include <cmath>

#include "world/Sprites.h"
#include "world/Utils.h"

ClusterBomb::ClusterBomb(Int teamArg, Float vxArg, Float vyArg) : Bomb(teamArg, vxArg, vyArg) {
    fileName = "bomb0005";
}

void ClusterBomb::detonate() {
    // Must come first: a repeated call would otherwise throw three more bombs.
    if (spent()) return;
    Bomb::detonate();
    for (Int k = 0; k < 3; ++k) {
        // The angles 0, 60 and 120 degrees give sideways speeds of 7, 3.5 and -3.5, mirrored by
        // facing.
        const Float angle = k * (Utils::DEGREES_180 / 3);
        auto child = std::make_shared<Bomb>(team, std::cos(angle) * 7 * facing, -8);
        if (Sprites::add(child, true, true, x, y - std::floor(height / 2.0), z)) child->timer /= 2;
    }
}
