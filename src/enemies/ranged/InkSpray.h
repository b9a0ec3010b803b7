#pragma once

#include "world/GameObject.h"

// The ink shot of the squids. It flies straight, trailing ink, and dies on
// any tile contact, on its 241st update, or on a player, whom it hurts by 1
// and whose screen it covers with twelve ink splats. It is added without a
// start, so nothing can hit it.
class InkSpray : public GameObject {
public:
    // A negative speed flies along the angle, a positive one against it.
    InkSpray(Int speed, Float angle);

    void update() override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;

    static constexpr Int SPLATS = 12;
    static constexpr Int LIFE = 240;
};
