#pragma once

#include "enemies/Enemy.h"

// The small melee enemy of its region: the skeleton "crablantis_smallEnemy" with the skin "crab";
// otherwise the plain enemy.
class Enemy_Crab_Small : public Enemy {
public:
    Enemy_Crab_Small();

    void enemyStart() override;

private:
    // Its row of the kinds' table.
    static const Kind KIND;
};
