/*
 * Runs a chest that waits for a player, steals coins and flees. `watch` picks the target and opens
 * the chest, `steal` counts frames until the theft and then the escape, and `run` moves it in both
 * the running and the flipping state. Collisions switch between those two, and a hit on the closed
 * chest skips the theft. `changeState` pairs each state with its animation.
 */
#include "enemies/ChestEnemy.h"

#include <cmath>

#include "app/Audio.h"
#include "app/Sounds.h"
#include "enemies/CreatureRules.h"
#include "items/ChestEnemyCoin.h"
#include "items/Loot.h"
#include "levelobjects/Traversal.h"
#include "player/Player.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/Sprites.h"

ChestEnemy::ChestEnemy() {
    type = Sprites::CHEST_ENEMY;
    fileName = "ChestEnemy0001";
    width = 80;
    height = 64;
    alignment = 48;
    rotation = 0.01;
    canBeHit = true;
    gap_check_vdir = 1;
    weight = 0.5;
    hp = 5;
    layer = 5;
    flags = {2, 1};
    canBubble = true;
    canSplash = true;
}

void ChestEnemy::start() {
    const Int flag = Traversal::cellFlag(*this);
    if (flag == 2)
        facing = 1;
    else if (flag == 1)
        facing = -1;
    GameObject::start();
    y -= height / 2;
    // y was raised by 32, half the height, and this offset lowers the picture by the same amount.
    vo = height / 2;
    rig = std::make_shared<Rig>("evilChest", shared_from_this(), 1.0, "animation");
    rig->setMix({{"animation", "wakeup", 0.1},
                 {"lick", "running", 0.1},
                 {"running", "flip", 0.1},
                 {"flip", "running", 0.1},
                 {"hit", "running", 0.1}},
                "animation");
}

void ChestEnemy::play(const std::string& animation, bool loop) {
    // A rig without the named animation keeps playing what it has.
    if (rig && rig->hasAnimation(animation)) rig->anim(animation, loop);
}

void ChestEnemy::changeState(Int newState, bool option) {
    // Knock-back attacks cannot throw the chest.
    if (newState == Sprites::STATE_THROWN_BACK) return;
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_ACTIVE) {
        play("wakeup", false);
        // Queued behind the single wake-up, then looped until the next state.
        if (rig && rig->hasAnimation("lick")) rig->addAnim("lick", true);
        frame = 10;
        timer = 0;
    } else if (newState == Sprites::STATE_MOVING) {
        play("running", true);
        rotation = 0.01;
        frame = 5;
    } else if (newState == Sprites::STATE_JUMPING) {
        play("flip", false);
        frame = 26;
        vy = -14;
    }
}

void ChestEnemy::update() {
    switch (state) {
        case Sprites::STATE_IDLE:
            watch();
            break;
        case Sprites::STATE_ACTIVE:
            steal();
            break;
        case Sprites::STATE_MOVING:
            // Every fifth tick advances the frame, cycling 5 to 9 and back to 5, 25 ticks in all.
            if (++animTick % 5 == 0) frame = frame >= 9 ? 5 : frame + 1;
            run();
            break;
        case Sprites::STATE_JUMPING:
            // Adds up while flipping; the change to STATE_MOVING on landing sets it back to 0.01.
            rotation += 0.2 * facing;
            run();
            break;
        default:
            break;
    }
    if (rotation == 0) rotation = 0.01;
    GameObject::update();
}

// Every player in reach is tested; the later one in the list ends up the target.
void ChestEnemy::watch() {
    for (const auto& p : Player::players) {
        if (!p) continue;
        // Reach is strict: a player exactly 160 pixels away to the side is not noticed.
        if (std::abs(x - p->x) >= 160 || std::abs(y - p->y) >= 80) continue;
        if (!Map::canSeePoint(x, y - height / 2, p->x, p->y - p->height / 2)) continue;
        facing = x > p->x ? -1 : 1;
        changeState(Sprites::STATE_ACTIVE);
        target = p;
    }
}

void ChestEnemy::steal() {
    if (!target) return;
    facing = x > target->x ? -1 : 1;
    ++timer;
    // The timer is raised once per frame and tested for equality, so the coins are taken a single
    // time.
    if (timer == THEFT_FRAME) {
        if (auto* victim = dynamic_cast<Player*>(target.get())) victim->getCoin(-COINS);
        // Ten coins fly whatever the victim had; each adds 1 on arrival.
        for (Int i = 0; i < COINS; ++i)
            Sprites::add(std::make_shared<ChestEnemyCoin>(shared_from_this()), true, true, target->x,
                         target->y - target->height / 2, target->z);
    }
    if (timer >= RUN_FRAME) {
        // It has faced the victim until now, so reversing makes it run away from them.
        facing = -facing;
        changeState(Sprites::STATE_MOVING);
        Audio::playSound(Sounds::evillaugh);
    }
}

// Off screen it is gone with its loot, without dying.
void ChestEnemy::run() {
    vx = 5 * facing;
    vy += weight;
    Sprites::move(this, 1);
    if (Sprites::onScreen(this) == Sprites::OFF_SCREEN) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}

void ChestEnemy::horizontalCollision(Int, bool keepMoving) {
    if (keepMoving) {
        // A ledge ahead: it flips over the edge.
        if (state != Sprites::STATE_JUMPING) changeState(Sprites::STATE_JUMPING);
    } else if (Sprites::onGround(this)) {
        facing = -facing;
    }
}

void ChestEnemy::verticalCollision(Int direction) {
    GameObject::verticalCollision(direction);
    // Only a downward hit ends the flip; touching a ceiling does not.
    if (direction > 0 && state == Sprites::STATE_JUMPING) changeState(Sprites::STATE_MOVING);
}

void ChestEnemy::dropCoin() {
    Sprites::add(std::make_shared<Loot>(Loot::LOOT_COIN), true, true, x, y, z);
}

bool ChestEnemy::hit(Float damageTaken, Int attackType, std::shared_ptr<GameObject> attacker, Int) {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return false;
    if (rig && rig->hasAnimation("hit")) {
        rig->anim("hit", false);
        if (rig->hasAnimation("running")) rig->addAnim("running", true);
    }
    // Hit while closed, it runs without stealing.
    if (state == Sprites::STATE_IDLE) changeState(Sprites::STATE_MOVING);
    // Each hit costs it a coin, the fatal one included, on top of what `die` drops.
    dropCoin();
    // The base hit may change `vy`; restoring it keeps a blow from altering a fall or a leap.
    const Float keptVy = vy;
    const bool killed = GameObject::hit(damageTaken, attackType, std::move(attacker));
    vy = keptVy;
    return killed;
}

void ChestEnemy::die() {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    // Returns only the coins counted in `stolenGoods` so far; with 10 there, a killing hit yields
    // 11 coins together with the one from `hit`.
    for (Int i = 0; i < stolenGoods; ++i) dropCoin();
    GameObject::die();
}
