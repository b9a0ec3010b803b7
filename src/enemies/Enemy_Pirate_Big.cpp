#include "enemies/Enemy_Pirate_Big.h"

#include "world/Sprites.h"

// Its row of the kinds' table (the columns are those of Enemy::Kind).
const Enemy::Kind Enemy_Pirate_Big::KIND{Sprites::ENEMY_PIRATE_LARGE, "Enemy4", "pirateCove_bigEnemy",
                                        Enemy::Skin::Fixed, "cat", 70, 100, 12, 3, 1.0, 0.4, 120, false, false};

Enemy_Pirate_Big::Enemy_Pirate_Big() : Enemy(KIND) {}

void Enemy_Pirate_Big::enemyStart() { startAs(KIND); }

void Enemy_Pirate_Big::enemyChangeState(Int newState, bool) {
    // Its strike deals 5 whatever its damage.
    bigEnemyChangeState(newState, 5);
}

void Enemy_Pirate_Big::enemyDie() { burst(1.5); }
