#pragma once

#include "world/GameObject.h"

// The pirate's thrown cutlass. It flies in an arc, spinning and leaving a
// fading trail, hits the first hittable object of another team it touches (1
// damage, knock-back) and breaks into smoke and debris on that or on any tile
// contact. Its death is its own: no common death smoke or sound.
class CutlessProjectile : public GameObject {
public:
    CutlessProjectile(Int facing, Int team, Int speed);

    void start() override;
    void update() override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
};
