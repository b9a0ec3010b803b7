#include "enemies/Enemy_Crab_Big.h"

#include "world/Sprites.h"

Enemy_Crab_Big::Enemy_Crab_Big() {
    type = Sprites::ENEMY_CRAB_BIG;
    fileName = "Enemy2";
    width = 60;
    height = 100;
    hp = 12;
    damage = 5;
    weight = 1.0;
    moveSpeed = 0.5;
    range = 80;
    breakAnticipation = true;
    canBeUpThrusted = false;
}

void Enemy_Crab_Big::enemyStart() { startAs("crablantis_bigEnemy", Skin::Fixed, "crab"); }

void Enemy_Crab_Big::enemyChangeState(Int newState, bool) {
    bigEnemyChangeState(newState, damage);
}

void Enemy_Crab_Big::enemyDie() { burst(1.5); }
