#pragma once

#include "world/GameObject.h"

// The turtle perk: a small projectile that hops away from the player,
// bounces off tiles and, from its 31st update, strikes the first enemy it
// touches and vanishes.
class TurtleRocket : public GameObject {
public:
    TurtleRocket(Int team, Int facing);

    // Speed of the pop-in scale spring.
    Float scaleSpeed = 0;

    void start() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void update() override;
};
