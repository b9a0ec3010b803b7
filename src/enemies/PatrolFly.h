#pragma once

#include "world/GameObject.h"

// The simplest enemy: walks along the ground at a constant speed under
// gravity, turns at walls and ledges (only while standing), hurts whatever
// of another team it touches and bursts into eight pieces when it dies.
class PatrolFly : public GameObject {
public:
    explicit PatrolFly(Int variant = 0);

    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    // Runs without the base update.
    void update() override;
};
