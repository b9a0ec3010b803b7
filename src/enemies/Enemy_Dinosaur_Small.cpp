#include "enemies/Enemy_Dinosaur_Small.h"

#include "world/Sprites.h"

// Its row of the kinds' table (the columns are those of Enemy::Kind).
const Enemy::Kind Enemy_Dinosaur_Small::KIND{Sprites::ENEMY_DINOSAUR_SMALL, "Enemy3", "wastelands_smallEnemy",
                                            Enemy::Skin::Fixed, "dino", 50, 75, 9, 2, 0.5, 1.0, 80, true, true};

Enemy_Dinosaur_Small::Enemy_Dinosaur_Small() : Enemy(KIND) {}

void Enemy_Dinosaur_Small::enemyStart() { startAs(KIND); }
