#include "bosses/Boss_treevale_spawn_bomb.h"

#include "bosses/Boss_treevale.h"
#include "world/Explosion.h"
#include "world/Sprites.h"

Boss_treevale_spawn_bomb::Boss_treevale_spawn_bomb(Int teamArg, Float vxArg, Float vyArg)
    : LitBomb("mrbbossbomb", teamArg, vxArg, vyArg, FUSE) {}

void Boss_treevale_spawn_bomb::update() {
    GameObject::update();
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    scaleSpring();

    if (inWater) {
        drift();
    } else {
        const Int before = timer;
        timer -= 1;
        if (before <= 1) {
            detonate();
            return;
        }
        vy += weight;
    }

    vx = 0;  // it only drifts sideways by homing on the boss
    Sprites::move(this, 1);
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    if (auto boss = Boss_treevale::getInstance()) x += (boss->x - x) / 15;

    spin();
    if (!inWater) fuseSpark();
}

void Boss_treevale_spawn_bomb::enterWater() {
    GameObject::enterWater();
    vx *= 0.8;
}

void Boss_treevale_spawn_bomb::verticalCollision(Int /*direction*/) { detonate(); }

void Boss_treevale_spawn_bomb::collideWithEnemy() {
    auto other = Sprites::collideWithEnemy(this, true);
    if (other && other != Sprites::nullSprite) detonate();
}

void Boss_treevale_spawn_bomb::detonate() {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;  // one blast, whatever touched it
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    auto self = shared_from_this();  // the blast may evict us from a full table
    // Of the players' team and without damage: the blast only wakes the boss.
    if (Sprites::player) {
        Sprites::add(std::make_shared<Explosion>(Sprites::player->team, 240, 0, false), true, true, x, y, z);
    }
    if (auto boss = Boss_treevale::getInstance()) {
        boss->activate();
        boss->changeState(Sprites::STATE_ON);
    }
}
