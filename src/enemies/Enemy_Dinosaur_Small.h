#pragma once

#include "enemies/Enemy.h"

// The small melee enemy of its region: the skeleton "wastelands_smallEnemy" with the skin "dino";
// otherwise the plain enemy.
class Enemy_Dinosaur_Small : public Enemy {
public:
    Enemy_Dinosaur_Small();

    void enemyStart() override;

private:
    // Its row of the kinds' table.
    static const Kind KIND;
};
