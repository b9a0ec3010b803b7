#pragma once

#include "items/Bomb.h"

// A bomb whose blast turns the enemies around it into rabbits and hurts
// nobody; it flies through the rabbits it makes.
class SunshineBomb : public Bomb {
public:
    SunshineBomb(Int team, Float vx, Float vy);

    void collideWithEnemy() override;
    void detonate() override;
};
