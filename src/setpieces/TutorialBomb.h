#pragma once

#include "items/LitBomb.h"

// The villain's bomb: springs in, spins, throws sparks from its wick,
// bounces on tiles and floats in water (where its fuse stops). Armed after
// 30 updates out of water, it knocks back the first opposing object it
// touches and goes off in a harmless blast; otherwise it goes off when its
// 120-frame fuse ends.
class TutorialBomb : public LitBomb {
public:
    static constexpr Int FUSE = 120;
    // The fuse value from which the bomb is armed.
    static constexpr Int ARMED_AT = 89;
    static constexpr Int SIZE = 40;
    static constexpr Int REACH = 240;

    TutorialBomb(Int team, Float vx, Float vy);

    void update() override;
    void verticalCollision(Int direction) override;
    virtual void collideWithEnemy();
    virtual void detonate();
};
