#pragma once

#include "world/GameObject.h"

// A bee that bobs back and forth around where it was placed: it turns now and
// then, at walls, and whenever it is more than 240 pixels from its start and
// still heading away. One hit point; it drops a coin when it dies.
class Critter_Bee : public GameObject {
public:
    Critter_Bee();

    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    Float spring = 0.1;
    Float scaleFriction = 0.8;
    // Phase of the bobbing.
    Float bob = 0;
    // Its x after start.
    Float initX = 0;

    static constexpr Float LEASH = 240;

    void start() override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void update() override;

private:
    void turn(Int newFacing);
};
