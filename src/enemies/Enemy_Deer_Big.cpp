#include "enemies/Enemy_Deer_Big.h"

#include "world/Sprites.h"

Enemy_Deer_Big::Enemy_Deer_Big() {
    type = Sprites::ENEMY2;
    fileName = "Enemy2";
    width = 70;
    height = 100;
    hp = 12;
    damage = 5;
    weight = 1.0;
    moveSpeed = 0.5;
    range = 120;
    breakAnticipation = false;
    canBeUpThrusted = false;
}

void Enemy_Deer_Big::enemyStart() { startAs("bigEnemy", Skin::RandomDeer); }

void Enemy_Deer_Big::enemyChangeState(Int newState, bool) {
    bigEnemyChangeState(newState, damage);
}

void Enemy_Deer_Big::enemyDie() { burst(1.5); }
