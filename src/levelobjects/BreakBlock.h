#pragma once

#include "world/GameObject.h"

// A solid block with one point of health on the enemies' team: the first
// damaging hit from another team breaks it for good, with smoke and flying
// pieces, and opens its cell. It blocks its cell with tile 101 while it
// stands and leaves the empty tile 0 (never water) when it goes.
class BreakBlock : public GameObject {
public:
    BreakBlock();

    // How a burst of block pieces flies: four rounds of the three
    // "BreakBlockParticle000N" images, each at x ± half the width and
    // y + yOffset ± ySpread, with vx = randomInt(sideways) - randomInt(sideways)
    // and vy = -lift - randomInt(liftRange).
    struct Pieces {
        Int layer = 5;
        Float yOffset = 0;
        Float ySpread = 0;
        Int sideways = 7;
        Int lift = 10;
        Int liftRange = 10;
        // Rounds of the three fragment images.
        Int rounds = 4;
        // Starts each piece as it is added.
        bool start = false;
    };
    // Shared with the crusher block's landing and the shooters that burst
    // into block fragments.
    static void throwPieces(const GameObject& from, const Pieces& how);

    void start() override;
    // Broken once: a second hit in the same frame finds it in state -2.
    void die() override;
    void clear() override;
};
