#include "enemies/Enemy_Crab_Small.h"

#include "world/Sprites.h"

Enemy_Crab_Small::Enemy_Crab_Small() {
    type = Sprites::ENEMY_CRAB_SMALL;
    fileName = "Enemy3";
    width = 50;
    height = 75;
    hp = 9;
    damage = 2;
    weight = 0.5;
    moveSpeed = 1.0;
    range = 80;
    breakAnticipation = true;
    canBeUpThrusted = true;
}

void Enemy_Crab_Small::enemyStart() { startAs("crablantis_smallEnemy", Skin::Fixed, "crab"); }
