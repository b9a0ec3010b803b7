/*
 * Drives a stationary thrower through a cycle of idle, wind-up and recovery. watch counts down to
 * the wind-up in the idle state, update ends the wind-up by calling throwBlob, and the recovery
 * leads back to idle. Each blob thrown takes a slot in children and raises numChildren;
 * countChildren gives both back once the blob is being cleared, which lets watch start the next
 * throw. With a target in reach and a slot free, one round takes 121 + 31 + 31 = 183 frames.
 */
#include "enemies/PurpleMonster.h"

#include <cmath>

#include "app/Audio.h"
#include "app/Sounds.h"
#include "enemies/PurpleBlob.h"
#include "enemies/CreatureRules.h"
#include "levelobjects/Traversal.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

PurpleMonster::PurpleMonster() {
    type = Sprites::PURPLE_MONSTER;
    fileName = "PurpleMonster0001";
    width = 160;
    height = 160;
    canBeHit = true;
    alignment = 48;
    hp = 10;
    weight = 1.0;
    flags = {1, 2};
    reflectBombs = true;
}

void PurpleMonster::start() {
    GameObject::start();
    // Gives every slot the free marker that throwBlob searches for.
    children.assign(MAX_CHILDREN, Sprites::nullSprite);
    y -= 10;
    const Int flag = Traversal::cellFlag(*this);
    if (flag == 2)
        facing = 1;
    else if (flag == 1)
        facing = -1;
    // The timer has to be set after this call, since entering the idle state zeroes it.
    changeState(Sprites::STATE_IDLE);
    rotation = 0.01;
    // The first wind-up starts on the 21st counted frame.
    timer = 100;
}

void PurpleMonster::changeState(Int newState, bool option) {
    // Refused before the base class sees it, so neither the state nor the running timer changes.
    if (newState == Sprites::STATE_THROWN_BACK) return;
    GameObject::changeState(newState, option);
    auto kick = [this](Int newFrame, Float k, Float d) {
        timer = 0;
        frame = newFrame;
        xScale = 0.9;
        yScale = 1.1;
        spring = k;
        scaleFriction = d;
    };
    if (newState == Sprites::STATE_IDLE)
        kick(0, 0.4, 0.7);
    else if (newState == Sprites::STATE_ANTICIPATION)
        kick(1, 0.1, 0.9);
    else if (newState == Sprites::STATE_ACTIVE)
        kick(2, 0.4, 0.7);
}

void PurpleMonster::update() {
    CreatureRules::spring(xScale, xScaleSpeed, spring, scaleFriction);
    CreatureRules::spring(yScale, yScaleSpeed, spring, scaleFriction);
    if (state == Sprites::STATE_IDLE) {
        watch();
    } else if (state == Sprites::STATE_ANTICIPATION) {
        // The timer is compared before it is raised: values 0 to 29 wait, and the 31st frame
        // throws.
        if (timer++ >= 30) throwBlob();
    } else if (state == Sprites::STATE_ACTIVE) {
        if (timer++ >= 30) changeState(Sprites::STATE_IDLE);
    }
    const Int h = frameHeight / 2;
    // Keeps the base in place while the height changes. With h at 100, a yScale of 1 gives -10 and
    // 0.8 gives 10, moving the picture down by the 20 it lost.
    vo = h - yScale * h - 10;
    countChildren();
    vx *= 0.8;
    GameObject::update();
    pushBack();
    if (y + z > Map::cameraLimitY) die();
}

void PurpleMonster::watch() {
    target = Sprites::getTarget(this);
    // The two scales move in opposite directions, so the body narrows as it grows taller. At 0.06
    // per frame one breath takes about 105 frames.
    xScale -= std::cos(bob) * 0.03;
    yScale += std::cos(bob) * 0.02;
    bob += 0.06;
    if (target && target != Sprites::nullSprite) {
        if (x > target->x && facing == 1) {
            xScale = 1.1;
            yScale = 0.8;
            facing = -1;
        }
        if (target->x > x && facing == -1) {
            yScale = 0.8;
            facing = 1;
        }
        // The count is kept, not reset, while the opponent is out of reach.
        if (numChildren <= MAX_CHILDREN - 1 && std::abs(x - target->x) < 400) {
            if (timer++ >= 120) changeState(Sprites::STATE_ANTICIPATION);
        }
    }
    vy += weight;
    Sprites::move(this, 1);
}

void PurpleMonster::throwBlob() {
    Audio::playSound(Sounds::throwrock);
    changeState(Sprites::STATE_ACTIVE);
    auto blob = std::make_shared<PurpleBlob>();
    // If the blob cannot be added, no slot is used, but the recovery state already entered still
    // runs its course.
    if (!Sprites::add(blob, true, true, x + facing * 75, y - height + 135, z)) return;
    blob->vx = facing * 15;
    blob->vy = -15;
    blob->xScale = blob->yScale = 0.1;
    // Makes the blob trail smoke during its first 60 updates.
    blob->animTick = 60;
    ++numChildren;
    for (auto& child : children) {
        if (child == Sprites::nullSprite) {
            child = blob;
            break;
        }
    }
}

void PurpleMonster::countChildren() {
    if (numChildren <= 0) return;
    for (auto& child : children) {
        if (child == Sprites::nullSprite) continue;
        // The slot's shared reference keeps the blob's state readable here even after others have
        // let go of it.
        if (!child || child->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) {
            --numChildren;
            child = Sprites::nullSprite;
        }
    }
}

// Something walking into the monster is stopped and pushed away.
void PurpleMonster::pushBack() {
    auto other = Sprites::collideWithEnemy(this);
    if (!other || other == Sprites::nullSprite) return;
    // Only movement toward the monster counts; something standing still, moving away or at exactly
    // the same x is left alone.
    const bool toward = (other->x < x && other->vx > 0) || (other->x > x && other->vx < 0);
    if (!toward) return;
    other->dontMoveCount = 15;
    other->vx = x > other->x ? -4 : 4;
}

void PurpleMonster::die() {
    // Makes sure the linkages fire only once, even if die is called again while the monster is
    // being cleared.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    CreatureRules::fireLinkages(*this, nullptr);
    const Int halfWidth = width / 2;
    for (Int round = 0; round < 2; ++round) {
        for (Int i = 1; i <= 3; ++i) {
            const Float rot = Utils::randomFloat(0, Utils::DEGREES_360);
            const Float px = x + Utils::randomInt(halfWidth) - Utils::randomInt(halfWidth);
            const Float py = y - Utils::randomInt(height);
            auto piece = CreatureRules::particle({.image = "purpleBlobParticle000" + std::to_string(i),
                                                 .fade = 0.02,
                                                 .facing = 1,
                                                 .rotation = rot,
                                                 .alpha = 1,
                                                 .layer = layer,
                                                 .weight = 0.8},
                                                px, py, z);
            if (!piece) continue;
            piece->vx = Utils::randomInt(6) - Utils::randomInt(6);
            piece->vy = -10 - Utils::randomInt(10);
        }
    }
    GameObject::die();
}

void PurpleMonster::clear() {
    // numChildren keeps its value, but countChildren then has no slots to visit.
    children.clear();
    GameObject::clear();
}
