/*
 * Takes an ambusher through a chain of states: idle, anticipation, moving, on (swallowing) and
 * active (chewing). update calls the helper for the current state, then applies gravity, moves the
 * body and runs the base update. lookForPlayers picks the player that the later stages share, and
 * the victim's own state changes are driven from here too: eaten anticipation, eaten, and jumping
 * at the release. That pointer is held until die or clear drops it.
 */
#include "enemies/HungryEnemy.h"

#include <cmath>

#include "app/Controller.h"
#include "app/Game.h"
#include "enemies/CreatureRules.h"
#include "levelobjects/Traversal.h"
#include "player/Player.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

HungryEnemy::HungryEnemy() {
    type = Sprites::HUNGRY_ENEMY;
    fileName = "HungryEnemy0001";
    width = 150;
    height = 150;
    weight = 0.6;
    damage = 5;
    canBeHit = true;
    hp = 20;
    flags = {1, 2};
    layer = 4;
}

void HungryEnemy::start() {
    rig = std::make_shared<Rig>("hotdogdog", shared_from_this(), 1.0, "animation");
    rig->setMix({{"animation", "wakeUp", 0.1},
                 {"wakeUp", "run", 0.1},
                 {"run", "eat", 0.1},
                 {"eat", "eatIdle", 0.1},
                 {"eatIdle", "eatHit", 0.1},
                 {"eatHit", "eatIdle", 0.1}},
                "animation");
    // Enters the hittable list while canBeHit still holds, so chewing can be hit.
    GameObject::start();
    const Int flag = Traversal::cellFlag(*this);
    if (flag == 2)
        facing = -1;
    else if (flag == 1)
        facing = 1;
    canBeHit = false;
    changeState(Sprites::STATE_IDLE);
}

void HungryEnemy::play(const std::string& animation, bool loop, bool restart) {
    if (rig && rig->hasAnimation(animation)) rig->anim(animation, loop, restart);
}

void HungryEnemy::changeState(Int newState, bool option) {
    if (newState == Sprites::STATE_THROWN_BACK) return;
    // run varies the rig's speed, so each accepted state change puts it back to 1.
    if (rig) rig->speed = 1.0;
    GameObject::changeState(newState, option);
    switch (newState) {
        case Sprites::STATE_IDLE:
            frame = 0;
            break;
        case Sprites::STATE_ANTICIPATION:
            timer = 0;
            play("wakeUp", false);
            break;
        case Sprites::STATE_MOVING:
            play("run", true);
            frame = 1;
            break;
        case Sprites::STATE_ON:
            timer = 0;
            play("eat", false);
            if (rig && rig->hasAnimation("eatIdle")) rig->addAnim("eatIdle", true);
            // From here the two hold shared pointers to each other; die and clear drop this
            // side's.
            if (player) {
                player->changeState(Sprites::STATE_EATEN_ANTICIPATION);
                player->target = shared_from_this();
            }
            break;
        case Sprites::STATE_ACTIVE:
            canBeHit = true;
            play("eatIdle", true);
            frame = 2;
            if (player) player->changeState(Sprites::STATE_EATEN);
            timer = 0;
            // Replaces the 20 from the constructor, so five counted presses of 1 use it up.
            hp = CHEW_HP;
            break;
        default:
            break;
    }
}

// When lookForPlayers wakes it, update returns at once, and that frame has no gravity, move or
// base update.
void HungryEnemy::update() {
    switch (state) {
        case Sprites::STATE_IDLE:
            vx *= 0.9;
            // Scans every frame: nothing raises the timer above 1.
            if (timer-- <= 1 && lookForPlayers()) return;
            break;
        case Sprites::STATE_ANTICIPATION:
            // Counts up from 0, so the run begins on the 31st update of this state.
            if (timer++ >= 30) changeState(Sprites::STATE_MOVING);
            break;
        case Sprites::STATE_MOVING:
            run();
            break;
        case Sprites::STATE_ON:
            swallow();
            break;
        case Sprites::STATE_ACTIVE:
            chew();
            break;
        default:
            break;
    }
    vy += weight;
    Sprites::move(this);
    GameObject::update();
}

// Takes the first player in list order that passes every test, not the nearest. Sight is checked
// to the middle of the player's body, half their height above y. A player 200 across and 100 up
// wakes it; one only 100 across does not, nor does one 160 or more above or below.
bool HungryEnemy::lookForPlayers() {
    for (const auto& p : Player::players) {
        if (!p || p->team == team || !p->canBeHit || p->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        if (!Map::canSeePoint(x, y, p->x, p->y - p->height / 2)) continue;
        if (std::abs(y - p->y) >= WAKE_DISTANCE || std::abs(x - p->x) <= WAKE_DISTANCE) continue;
        player = p;
        facing = x > p->x ? 1 : -1;
        changeState(Sprites::STATE_ANTICIPATION);
        return true;
    }
    return false;
}

void HungryEnemy::run() {
    if (!player) return;
    // Speed changes by 0.1 per update, so it overshoots a player who slips past: from 7 it needs
    // about 70 updates to stop.
    if (player->x > x && vx < 7) vx += 0.1;
    if (x > player->x && vx > -7) vx -= 0.1;
    // The animation slows as the body gains speed: 1.7 at rest, 1.35 at 3.5 and 1 at 7.
    if (rig) rig->speed = (1 - std::abs(vx) / 7) * 0.7 + 1;
    facing = x > player->x ? 1 : -1;
    // Touching a player who cannot be hit at the moment is ignored and the run goes on.
    if (Sprites::areColliding(player.get(), this) && player->canBeHit) changeState(Sprites::STATE_ON);
}

void HungryEnemy::swallow() {
    // The timer is tested before it is raised, so the gulp falls on the 11th update of swallowing
    // and chewing starts on the 26th.
    if (timer == GULP) {
        Game::shakeScreen(8, 0.1);
        Game::flashScreen(0, 0.1, 0.6);
        if (player) player->changeState(Sprites::STATE_EATEN);
    }
    if (timer++ >= SWALLOW) changeState(Sprites::STATE_ACTIVE);
    vx *= 0.9;
}

// The escape press: A_RIGHT while the attack latch is armed.
void HungryEnemy::chew() {
    vx *= 0.9;
    if (timer++ < PRESS_PAUSE) return;
    // Frame 2 stays up during the pause that follows entry or a counted press, then gives way to 0
    // while it waits.
    if (frame == 2) frame = 0;
    if (!player || !player->attackReleased || !player->controller || !player->controller->A_RIGHT) return;
    // With the attack latch dropped, the same press cannot count again until something arms it;
    // the other three go with it.
    player->jumpReleased = false;
    player->attackReleased = false;
    player->bombReleased = false;
    player->altAttackReleased = false;
    // The last hit can run die, which sets player to null, so a local copy keeps the attacker.
    // Code after the hit must not use player unchecked.
    auto by = player;
    hit(1.0, Sprites::ATTACK_NO_REACTION, by);
    frame = 2;
    timer = 0;
    Game::shakeScreen(6, 0.1);
    play("eatHit", false, true);
    if (rig && rig->hasAnimation("eatIdle")) rig->addAnim("eatIdle", true);
}

void HungryEnemy::die() {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    if (player) {
        Game::flashScreen(0, 0.1, 0.6);
        // The swallowed player jumps out.
        if (player->state == Sprites::STATE_EATEN) player->changeState(Sprites::STATE_JUMPING);
        // Dropped after the release above, so a later call finds no player to act on.
        player = nullptr;
    }
    GameObject::die();
    CreatureRules::burst(*this, {.prefix = "hotDogParticles000",
                                .count = 3,
                                .rounds = 10,
                                .centred = true,
                                .scaleIn = true,
                                .scale = 0.1,
                                .scatter = true});
}

void HungryEnemy::clear() {
    // Lets go of the player without changing their state; releasing a swallowed one is the work of
    // die.
    player = nullptr;
    GameObject::clear();
}
