#include "enemies/Enemy_Dinosaur_Small.h"

#include "world/Sprites.h"

Enemy_Dinosaur_Small::Enemy_Dinosaur_Small() {
    type = Sprites::ENEMY_DINOSAUR_SMALL;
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

void Enemy_Dinosaur_Small::enemyStart() { startAs("wastelands_smallEnemy", Skin::Fixed, "dino"); }
