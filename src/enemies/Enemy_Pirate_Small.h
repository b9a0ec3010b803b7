#pragma once

#include "enemies/Enemy.h"

// The small melee enemy of its region: the skeleton "pirateCove_smallEnemy";
// otherwise the plain enemy.
class Enemy_Pirate_Small : public Enemy {
public:
    Enemy_Pirate_Small();

    void enemyStart() override;

private:
    // Its row of the kinds' table.
    static const Kind KIND;
};
