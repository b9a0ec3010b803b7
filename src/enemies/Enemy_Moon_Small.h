#pragma once

#include "enemies/Enemy.h"

// The small melee enemy of its region: the skeleton "smallEnemy_Moon";
// otherwise the plain enemy.
class Enemy_Moon_Small : public Enemy {
public:
    Enemy_Moon_Small();

    void enemyStart() override;

private:
    // Its row of the kinds' table.
    static const Kind KIND;
};
