#pragma once

#include <memory>

#include "items/Bomb.h"

// A bomb that sticks to the first enemy it touches, rides it (swapping sides
// when it turns) and explodes there when its fuse runs out or its victim is
// about to be cleared. Never reflected, never set off by contact.
class StickyBomb : public Bomb {
public:
    StickyBomb(Int team, Float vx, Float vy);

    std::shared_ptr<GameObject> victim;
    // Offset from the victim, horizontally in the victim's facing direction.
    Float xOffset = 0;
    Float yOffset = 0;

    void update() override;
    void collideWithEnemy() override;
    void clear() override;
    virtual void stick(const std::shared_ptr<GameObject>& target);
};
