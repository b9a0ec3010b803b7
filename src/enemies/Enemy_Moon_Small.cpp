#include "enemies/Enemy_Moon_Small.h"

#include "world/Sprites.h"

Enemy_Moon_Small::Enemy_Moon_Small() {
    type = Sprites::ENEMY_MOON_SMALL;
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

void Enemy_Moon_Small::enemyStart() { startAs("smallEnemy_Moon", Skin::Own); }
