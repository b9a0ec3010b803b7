/*
 * Runs a walking creature as a state machine: changeState sets up each state's timer, squash,
 * speed and animation, while update moves the body for the current state and picks the next one.
 * The mine cycle goes from patrolling through anticipation to attacking and back, with the drop
 * made on entry to attacking. Contacts reported through the collision overrides turn it round,
 * start jumps and end them. The mines list keeps what it dropped until those mines go off, which
 * limits new drops.
 */
#include "enemies/HotDogEnemy.h"

#include <algorithm>
#include <cmath>

#include "enemies/Mine.h"
#include "enemies/CreatureRules.h"
#include "levelobjects/Traversal.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

HotDogEnemy::HotDogEnemy(Int /*variant*/) : runCycle{8, 8, 6, 7, 7, 6, 8, 8, 5, 5} {
    type = Sprites::HOT_DOG;
    fileName = "HotDog0001";
    layer = 3;
    width = 30;
    height = 130;
    range = 80;
    hp = 3;
    canBeHit = true;
    canPanic = true;
    weight = 0.5;
    gap_check_vdir = 1;
    flags = {1, 2};
}

void HotDogEnemy::start() {
    GameObject::start();
    // The rig takes shared_from_this, so a shared pointer must already own the object; the
    // constructor is too early for this.
    rig = std::make_shared<Rig>("hotdog", shared_from_this(), 1.0, "walking");
    mines.clear();
    // It walks toward -facing: flag 2 (right) gives facing -1.
    const Int flag = Traversal::cellFlag(*this);
    if (flag == 2)
        facing = -1;
    else if (flag == 1)
        facing = 1;
}

// Moves y by half the height along with the change of alignment: at height 130 it goes up 65, and
// back down 65 later. Calls must alternate, since repeating one shifts y again.
void HotDogEnemy::toggleCentred(bool centred) {
    if (centred) {
        alignment = 48;
        y -= height / 2;
        rotation = 0.01;
    } else {
        alignment = 20;
        y += height / 2;
        rotation = 0;
    }
}

void HotDogEnemy::play(const std::string& animation) {
    if (rig && rig->hasAnimation(animation)) rig->anim(animation, true);
}

void HotDogEnemy::changeState(Int newState, bool option) {
    // Anticipation puts random values in ho, so every state change returns it to 0.
    ho = 0;
    GameObject::changeState(newState, option);
    // Reset after the base call and before the switch, so that a squash from the previous state
    // ends here and the cases below can set their own.
    xScale = yScale = 1;
    switch (newState) {
        case Sprites::STATE_PATROLLING:
            runFrame = 0;
            frame = runCycle[0];
            play("walking");
            break;
        case Sprites::STATE_ANTICIPATION:
            // dropMine aims by facing, so this coin toss decides both the side the mine leaves on
            // and the way the walk resumes.
            if (Utils::randomFloat(0, 1) < 0.5) facing = -facing;
            xScale = 1.1;
            yScale = 0.8;
            timer = 90;
            frame = 2;
            vx = vz = 0;
            play("poop");
            break;
        case Sprites::STATE_ATTACKING:
            xScale = 0.8;
            yScale = 1.1;
            frame = 3;
            timer = 30;
            vz = vx = 0;
            // Dropping on entry instead of in update gives one mine per visit to this state.
            dropMine();
            play("afterPoop");
            break;
        case Sprites::STATE_DAZED:
            play("panick");
            frame = 1;
            timer = 30;
            xScale = 1.2;
            yScale = 0.8;
            break;
        case Sprites::STATE_THROWN_BACK:
            frame = 1;
            xScale = 1.1;
            yScale = 0.8;
            break;
        case Sprites::STATE_RECOVER:
            timer = 30;
            break;
        case Sprites::STATE_JUMPING:
            // Negative is up: fall adds 0.5 per call, so the rise is used up after 30 calls.
            vy = -15;
            frame = 4;
            break;
        default:
            break;
    }
}

// The mine leaves out of its back, toward +facing.
void HotDogEnemy::dropMine() {
    // With facing 1 the body walks left while the mine starts 20 pixels to its right with 5
    // sideways and 7 upward; facing -1 mirrors the sideways part. Only a mine that was really
    // added is counted.
    auto mine = std::make_shared<Mine>(team, 5 * facing, -7);
    if (Sprites::add(mine, true, true, x + 20 * facing, y - 40, z)) mines.push_back(mine);
}

void HotDogEnemy::step() {
    Sprites::move(this, 1);
}

void HotDogEnemy::update() {
    switch (state) {
        case Sprites::STATE_IDLE:
            if (Sprites::onScreen(this) == Sprites::ON_SCREEN) changeState(Sprites::STATE_PATROLLING);
            break;
        case Sprites::STATE_PATROLLING:
            // ease closes a fifteenth of the gap per call: from rest with facing 1, vx goes 0,
            // -0.133, -0.258 and on toward -2.
            target_vx = -2 * facing;
            ease();
            fall();
            step();
            frame = runCycle[runFrame];
            // Each of the ten entries stays for three ticks, so the cycle repeats after 30.
            if (++animTick % 3 == 0) runFrame = (runFrame + 1) % static_cast<Int>(runCycle.size());
            // Four remembered mines still allow a drop, five do not. While there is room, a chance
            // of 0.01 per update averages one drop per 100 patrolling updates.
            if (static_cast<Int>(mines.size()) <= MAX_MINES - 1 && Utils::randomFloat(0, 1) < 0.01)
                changeState(Sprites::STATE_ANTICIPATION);
            break;
        case Sprites::STATE_ANTICIPATION:
            if (++animTick % 2 == 0) ho = Utils::randomFloat(-2, 2);
            target_vx = 0;
            ease();
            fall();
            step();
            // The old value is tested, so a timer of 90 holds for 90 updates and the 91st attacks.
            if (timer-- <= 0) changeState(Sprites::STATE_ATTACKING);
            break;
        case Sprites::STATE_ATTACKING: {
            const Int before = timer--;
            fall();
            step();
            if (before <= 0) changeState(Sprites::STATE_PATROLLING);
            break;
        }
        case Sprites::STATE_DAZED: {
            vx *= 0.9;
            fall();
            // Compared with 1 below, so a timer of 30 ends on the 30th update; attacking compares
            // with 0 and ends on the 31st.
            const Int before = timer--;
            step();
            if (before <= 1) changeState(Sprites::STATE_PANIC);
            break;
        }
        case Sprites::STATE_PANIC:
            // No branch of this case leaves the state; the random flip below only adds turns to
            // those made at walls.
            target_vx = -8 * facing;
            ease();
            fall();
            step();
            if (Utils::randomFloat(0, 1) < 0.01) facing = -facing;
            break;
        case Sprites::STATE_THROWN_BACK:
            fall();
            step();
            if (Sprites::onGround(this)) changeState(Sprites::STATE_RECOVER);
            break;
        case Sprites::STATE_RECOVER: {
            fall();
            vx *= 0.8;
            step();
            if (timer-- <= 1) changeState(Sprites::STATE_CHASING);
            break;
        }
        case Sprites::STATE_JUMPING:
            target_vx = -3 * facing;
            ease();
            fall();
            step();
            break;
        default:
            // Chasing has no case of its own and runs here, so a target in reach enters chasing
            // afresh on each update.
            fall();
            step();
            lookForTarget();
            break;
    }
    // A detonated mine is marked about to be cleared; forgetting it here frees its place under
    // MAX_MINES.
    mines.erase(std::remove_if(mines.begin(), mines.end(),
                               [](const std::shared_ptr<Mine>& m) {
                                   return !m || m->state == Sprites::STATE_ABOUT_TO_BE_CLEARED;
                               }),
                mines.end());
    GameObject::update();
    // y grows downward, so this catches a body that has fallen below the camera's limit.
    if (y + z > Map::cameraLimitY) die();
}

void HotDogEnemy::lookForTarget() {
    target = Sprites::getTarget(this);
    // The reach is a box: a target 399 across and 79 up or down counts, one at 400 or 80 does not.
    if (target && target != Sprites::nullSprite && std::abs(x - target->x) < 400 &&
        std::abs(y - target->y) < 80) {
        newTarget(target);
        changeState(Sprites::STATE_CHASING);
    }
}

// Patrol and panic turn round only while on the ground, so a wall met in the air leaves facing
// alone. In a chase the wall starts a jump instead, provided the target is level or higher, which
// means an equal or smaller y.
void HotDogEnemy::horizontalCollision(Int direction, bool keepMoving) {
    // A throw keeps its speed.
    if (state == Sprites::STATE_THROWN_BACK) return;
    GameObject::horizontalCollision(direction, keepMoving);
    if (state == Sprites::STATE_PATROLLING || state == Sprites::STATE_PANIC) {
        if (Sprites::onGround(this)) {
            vx = 0;
            facing = -facing;
        }
    } else if (state == Sprites::STATE_CHASING) {
        // Without a target there is nothing to jump toward.
        if (CreatureRules::usable(target) && y >= target->y) changeState(Sprites::STATE_JUMPING);
    } else if (state == Sprites::STATE_DAZED) {
        frame = 1;
    }
}

void HotDogEnemy::verticalCollision(Int direction) {
    GameObject::verticalCollision(direction);
    // Contact in the other direction leaves the jump running.
    if (direction > 0 && state == Sprites::STATE_JUMPING) {
        if (CreatureRules::usable(target)) {
            changeState(Sprites::STATE_CHASING);
        } else {
            Map::removeFromCameraTargets(this);
            changeState(Sprites::STATE_PATROLLING);
        }
    }
}

bool HotDogEnemy::hit(Float damageTaken, Int attackType, std::shared_ptr<GameObject> attacker, Int) {
    // A corpse is not dazed back to life.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return false;
    // With hp 3, a hit of 1 leaves 2 and dazes, while a hit of 3 leaves 0 and does not. The base
    // handles the hit afterwards, so a state it sets replaces the daze.
    if (hp - damageTaken > 0) changeState(Sprites::STATE_DAZED);
    return GameObject::hit(damageTaken, attackType, std::move(attacker));
}

void HotDogEnemy::die() {
    // update calls this whenever the body is below the limit, so without the guard a body waiting
    // to be cleared would burst again.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    GameObject::die();
    CreatureRules::burst(*this, {.prefix = "hotDogParticles000",
                                .count = 3,
                                .rounds = 6,
                                .centred = true,
                                .scaleIn = true,
                                .scale = 0.1,
                                .scatter = true});
}

void HotDogEnemy::clear() {
    // Only lets go of the pointers; the mines are not detonated.
    mines.clear();
    GameObject::clear();
}
