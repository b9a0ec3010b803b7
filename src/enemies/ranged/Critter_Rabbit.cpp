/*
 * Drives a rabbit through sitting, running, jumping and popping up. update moves it according to
 * its state, while the collision handlers, reached during the move, switch between running and
 * jumping or turn it round. p links the parts: lookForThreat sets it, updatePanic flees from it,
 * and the idle state turns to face it.
 */
#include "enemies/ranged/Critter_Rabbit.h"

#include <cmath>

#include "effects/PopUpParticle.h"
#include "enemies/ranged/RangedRules.h"
#include "levelobjects/RemoteControl.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Critter_Rabbit::Critter_Rabbit() {
    type = Sprites::CRITTER_RABBIT;
    fileName = "critter_bunny";
    width = 50;
    height = 50;
    weight = 0.5;
    alignment = 48;
    layer = 3;
    rotation = 0.01;
    gap_check_vdir = 1;
    hp = 1;
    canBeHit = true;
    flags = {2, 1};
}

void Critter_Rabbit::start() {
    canBubble = true;
    canSplash = true;
    canSlime = true;
    GameObject::start();
    y -= height / 4;
    RangedRules::faceByCellFlag(*this);
}

void Critter_Rabbit::die() {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    RangedRules::dropLoot(*this);
    GameObject::die();
}

void Critter_Rabbit::clear() {
    // p is an owning pointer, so it is let go here; otherwise the rabbit would keep its pursuer's
    // object alive.
    p = nullptr;
    GameObject::clear();
}

void Critter_Rabbit::horizontalCollision(Int direction, bool keepMoving) {
    GameObject::horizontalCollision(direction, keepMoving);
    // Without keepMoving the way is blocked, so it turns, and the timer holds off the dodge in
    // updatePanic for 59 frames. With keepMoving a running rabbit leaps instead.
    if (!keepMoving) {
        facing = -facing;
        timer = 60;
    } else if (state == Sprites::STATE_PANIC) {
        changeState(Sprites::STATE_JUMPING);
    }
}

void Critter_Rabbit::verticalCollision(Int direction) {
    GameObject::verticalCollision(direction);
    // A direction of 1 or more is a landing, which ends a leap or a pop-up and starts the run.
    if (direction >= 1 && (state == Sprites::STATE_JUMPING || state == Sprites::STATE_ACTIVE)) {
        changeState(Sprites::STATE_PANIC);
    }
}

void Critter_Rabbit::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    switch (newState) {
        case Sprites::STATE_IDLE:
            vx = 0;
            xScale = 0.7;
            yScale = 1.3;
            // Facing 1 is right, so this looks towards p, the opposite of the choice in
            // lookForThreat.
            if (p) facing = x > p->x ? -1 : 1;
            break;
        case Sprites::STATE_ACTIVE:
            vy = -16;
            xScale = yScale = 4;
            spawnParticles = 120;
            break;
        case Sprites::STATE_JUMPING:
            // Gravity adds 0.5 a frame, so the rise ends after 24 frames, by which time 6 pixels a
            // frame have carried it about 144 sideways.
            vy = -12;
            xScale = yScale = 1.2;
            break;
        case Sprites::STATE_PANIC:
            xScale = 1.2;
            yScale = 0.8;
            scale = 0;
            break;
        // Other states skip the reset below, which sets the rabbit upright again after the spin of
        // a leap.
        default: return;
    }
    rotation = 0.01;
}

bool Critter_Rabbit::lookForThreat() {
    auto scares = [this](const std::shared_ptr<GameObject>& o) {
        return o && std::abs(x - o->x) < SCARE_X && std::abs(y - o->y) <= SCARE_Y;
    };
    std::shared_ptr<GameObject> threat;
    // The first one in range is taken, not the nearest, and the bees are looked at when no player
    // is in range.
    for (const auto& player : Player::players) {
        if (scares(player)) {
            threat = player;
            break;
        }
    }
    if (!threat) {
        for (const auto& bee : RemoteControl::remotecontrols) {
            if (scares(bee)) {
                threat = bee;
                break;
            }
        }
    }
    if (!threat) return false;
    p = threat;
    facing = x > p->x ? 1 : -1;
    changeState(Sprites::STATE_PANIC);
    return true;
}

void Critter_Rabbit::updatePanic() {
    vx += ((facing * 8) - vx) / 6 * friction;
    vy += weight;
    Sprites::move(this);
    // Width and height swing in opposition between 0.8 and 1.2. The phase starts at 0, where they
    // are 1.2 and 0.8, the same values changeState gives, so the run begins without a jerk.
    xScale = 1 + 0.2 * std::cos(scale);
    yScale = 1 - 0.2 * std::cos(scale);
    scale += 0.5;
    const Int guard = timer;
    timer = guard - 1;
    // A rabbit that popped up and landed without ever having a pursuer also ends up here: it goes
    // idle and looks for a threat from there.
    if (!p || p->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        changeState(Sprites::STATE_IDLE);
        return;
    }
    // Dodges a pursuer that is close and faces the other way by turning to run in the direction it
    // faces. The turn makes both facings equal, so it doesn't repeat until one of them changes.
    if (guard <= 1 && std::abs(x - p->x) < 80 && p->facing != facing) facing = -facing;
    // Near the left limit the rabbit is held to the right and the timer restarted, so a pursuer
    // can't turn it back at once; the calm-down check is passed over meanwhile.
    if (x < Map::cameraLimitLeft + 80) {
        facing = 1;
        timer = 60;
    } else if (std::abs(x - p->x) > CALM_DISTANCE) {
        changeState(Sprites::STATE_IDLE);
    }
}

void Critter_Rabbit::update() {
    RangedRules::squash(*this, xScaleSpeed, yScaleSpeed, spring, scaleFriction);
    if (spawnParticles > 0) {
        --spawnParticles;
        const Int yDist = height / 2 - Utils::randomInt(height);
        const Int half = width >> 1;
        const Int xDist = toInt(std::ceil(Utils::randomFloat(-half, half)));
        auto sparkle = std::make_shared<PopUpParticle>(PopUpParticle::Params{.image = "white_square",
                                                                             .target = shared_from_this(),
                                                                             .yDist = yDist,
                                                                             .layer = layer,
                                                                             .frames = 1,
                                                                             .scale = 3.0,
                                                                             .delay = 10,
                                                                             .timer = 10,
                                                                             .frameRate = 2,
                                                                             .xDist = xDist});
        Sprites::add(sparkle, true, false, x, y - height - 40, z);
    }
    switch (state) {
        case Sprites::STATE_IDLE:
            vy += weight;
            Sprites::move(this);
            // The frame of the scare ends here.
            if (lookForThreat()) return;
            break;
        case Sprites::STATE_ACTIVE:
            vy += weight;
            Sprites::move(this);
            rotation += facing * 0.2;
            break;
        case Sprites::STATE_JUMPING:
            vx = facing * 6;
            vy += weight;
            Sprites::move(this);
            rotation += facing * 0.2;
            break;
        case Sprites::STATE_PANIC: updatePanic(); break;
        default: break;
    }
    if (rotation == 0) rotation = 0.01;
    GameObject::update();
}
