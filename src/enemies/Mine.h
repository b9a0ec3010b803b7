#pragma once

#include "world/GameObject.h"

// The mine a hot dog drops out of its back: it falls, slides to a stop
// (every floor contact halves its sideways speed), arms once on landing and
// explodes invisibly on touching any hittable object of another team,
// optional ones included. It cannot be struck and never times out.
class Mine : public GameObject {
public:
    Mine(Int team, Float vx, Float vy);

    Float xScaleSpeed = 0, yScaleSpeed = 0;

    void verticalCollision(Int direction) override;
    void update() override;

    void collideWithEnemy();
    // Removes the mine and leaves an invisible explosion of its team.
    void detonate();
};
