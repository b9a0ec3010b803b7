#pragma once

#include "enemies/Enemy.h"

// The big melee enemy of its region: the skeleton "wastelands_bigEnemy" with the skin "dino";
// a 61-frame wind-up with a prompt, a knock-back strike that shakes the
// screen, a 15-frame daze and a higher jump.
class Enemy_Dinosaur_Big : public Enemy {
public:
    Enemy_Dinosaur_Big();

    void enemyStart() override;

private:
    // Its row of the kinds' table.
    static const Kind KIND;
    void enemyChangeState(Int newState, bool extra) override;
    void enemyDie() override;
};
