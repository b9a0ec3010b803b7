#pragma once

#include "world/GameObject.h"

// A thrown barrel: launched forward and up, it spins, bounces off walls,
// floors and ceilings (a fall faster than 12 pixels per frame bounces back at
// 12) and breaks on the first hittable object of another team it touches
// (1 damage, knock-back) or after 240 frames. Objects already thrown back or
// recovering are passed through.
class Barrel : public GameObject {
public:
    explicit Barrel(Int facing);

    static constexpr Float MAX_BOUNCE = 12;
    static constexpr Int LIFE = 240;

    void update() override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;

    // The twelve slime pieces that both the barrel and its thrower break into.
    static void breakIntoSlime(const GameObject& object);
};
