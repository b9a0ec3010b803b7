#pragma once

#include "enemies/Enemy.h"

// The big melee enemy of its region: the skeleton "pirateCove_bigEnemy" with the skin "cat";
// a 61-frame wind-up with a prompt, a knock-back strike that shakes the
// screen, a 15-frame daze and a higher jump.
class Enemy_Pirate_Big : public Enemy {
public:
    Enemy_Pirate_Big();

    void enemyStart() override;

private:
    // Its row of the kinds' table.
    static const Kind KIND;
    void enemyChangeState(Int newState, bool extra) override;
    void enemyDie() override;
};
