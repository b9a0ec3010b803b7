#pragma once

#include "items/Bomb.h"

// A bomb whose blast poisons the enemies around it (240 frames, assigned,
// not added) and deals no damage of its own.
class PoisonBomb : public Bomb {
public:
    static constexpr Int POISON_FRAMES = 240;

    PoisonBomb(Int team, Float vx, Float vy);

    void detonate() override;
};
