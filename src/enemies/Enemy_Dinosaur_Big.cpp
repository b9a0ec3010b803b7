#include "enemies/Enemy_Dinosaur_Big.h"

#include "world/Sprites.h"

Enemy_Dinosaur_Big::Enemy_Dinosaur_Big() {
    type = Sprites::ENEMY_DINOSAUR_LARGE;
    fileName = "Enemy4";
    width = 70;
    height = 100;
    hp = 12;
    damage = 5;
    weight = 1.0;
    moveSpeed = 0.4;
    range = 120;
    breakAnticipation = false;
    canBeUpThrusted = false;
}

void Enemy_Dinosaur_Big::enemyStart() { startAs("wastelands_bigEnemy", Skin::Fixed, "dino"); }

void Enemy_Dinosaur_Big::enemyChangeState(Int newState, bool) {
    bigEnemyChangeState(newState, damage);
}

void Enemy_Dinosaur_Big::enemyDie() { burst(1.5); }
