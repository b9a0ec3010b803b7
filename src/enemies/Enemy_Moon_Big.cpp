#include "enemies/Enemy_Moon_Big.h"

#include "world/Sprites.h"

Enemy_Moon_Big::Enemy_Moon_Big() {
    type = Sprites::ENEMY_MOON_LARGE;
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

void Enemy_Moon_Big::enemyStart() { startAs("bigEnemy_Moon", Skin::Fixed, "Deer"); }

void Enemy_Moon_Big::enemyChangeState(Int newState, bool) {
    bigEnemyChangeState(newState, damage);
}

void Enemy_Moon_Big::enemyDie() { burst(1.5); }
