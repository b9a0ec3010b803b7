#include "enemies/Enemy_Pirate_Small.h"

#include "world/Sprites.h"

Enemy_Pirate_Small::Enemy_Pirate_Small() {
    type = Sprites::ENEMY_PIRATE_SMALL;
    fileName = "Enemy3";
    width = 50;
    height = 75;
    hp = 9;
    damage = 3;
    weight = 0.5;
    moveSpeed = 1.0;
    range = 80;
    breakAnticipation = true;
    canBeUpThrusted = true;
}

void Enemy_Pirate_Small::enemyStart() { startAs("pirateCove_smallEnemy", Skin::Own); }
