#pragma once

#include <string>

#include "items/LitBomb.h"

// The lit breakfast bomb the pirate boss throws from its mouth: it arcs
// under gravity, spins with its speed, sparks at its fuse, bounces off
// floors and walls, floats with its fuse stopped in water, and explodes when
// the 120-frame fuse runs out or as soon as it touches a hittable object of
// another team. Players cannot strike it.
class BombBreakfast : public LitBomb {
public:
    static constexpr Int FUSE = 120;

    BombBreakfast(Int team, const std::string& image = "bomb0001", Float vx = 0, Float vy = 0);

    void update() override;
    void verticalCollision(Int direction) override;
    // Detonates on the first hittable object of another team it overlaps.
    virtual void collideWithEnemy();
    // Removes the bomb and leaves a 240-wide explosion of its team.
    virtual void detonate();
};
