#include "enemies/Enemy_Pirate_Big.h"

#include "world/Sprites.h"

Enemy_Pirate_Big::Enemy_Pirate_Big() {
    type = Sprites::ENEMY_PIRATE_LARGE;
    fileName = "Enemy4";
    width = 70;
    height = 100;
    hp = 12;
    damage = 3;
    weight = 1.0;
    moveSpeed = 0.4;
    range = 120;
    breakAnticipation = false;
    canBeUpThrusted = false;
}

void Enemy_Pirate_Big::enemyStart() { startAs("pirateCove_bigEnemy", Skin::Fixed, "cat"); }

void Enemy_Pirate_Big::enemyChangeState(Int newState, bool) {
    // Its strike deals 5 whatever its damage.
    bigEnemyChangeState(newState, 5);
}

void Enemy_Pirate_Big::enemyDie() { burst(1.5); }
