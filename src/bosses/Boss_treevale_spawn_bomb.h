#pragma once

#include <memory>

#include "items/LitBomb.h"

// The bomb the villain drops on the sleeping tree boss: it leaves him going
// up, homes sideways toward the boss while it falls, floats in water, and
// explodes on its first vertical contact or when its fuse runs out of water.
// The blast hurts nobody and wakes the boss straight into its intro.
class Boss_treevale_spawn_bomb : public LitBomb {
public:
    Boss_treevale_spawn_bomb(Int team = -1, Float vx = 0, Float vy = 0);

    std::shared_ptr<GameObject> player;
    Int attackDelay = 0;
    Int maxSpeed = 15;
    Float acceleration = 1.5;

    static constexpr Int FUSE = 120;

    void update() override;
    void enterWater() override;
    void verticalCollision(Int direction) override;
    // Detonates when the bomb overlaps a hittable object of another team
    // (its own update does not call it).
    virtual void collideWithEnemy();
    virtual void detonate();
};
