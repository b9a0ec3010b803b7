/*
 * Shows spikes that a trigger grows or shrinks and that kill what touches them. start picks the
 * side, hit box and offsets from the cell flag; then each update eases the scale, counts down the
 * relay to the linkages and, when visible and on screen, runs the kill pass. scaleIn gives the
 * direction of the easing while visible decides whether the spikes kill, so shrinking spikes stay
 * deadly until they are hidden.
 */
#include "levelobjects/Spike.h"

#include "levelobjects/Linkage.h"
#include "levelobjects/RemoteControl.h"
#include "levelobjects/Traversal.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Spike::Spike() {
    type = Sprites::SPIKE;
    fileName = "spikes_0001";
    layer = 4;
    width = 80;
    height = 30;
    team = Sprites::TEAM_KILL_ALL;
    flags = {22, 23, 21, 20};
    (*properties)["visible[b]"] = "true";
}

void Spike::start() {
    GameObject::start();
    Linkage::applyVisibility(*this, "visible[b]", true, scaleIn);
    mount();
    // The frame stays 80 by 80 whichever hit box mount has chosen.
    frameWidth = frameHeight = 80;
}

void Spike::mount() {
    switch (Traversal::cellFlag(*this)) {
        case 22:  // on the floor, pointing up
            width = 70;
            height = 10;
            vo = 5;
            break;
        case 23:  // on the ceiling, pointing down
            yFacing = -1;
            y -= 50;
            vo = -30;
            break;
        // On a wall the picture is turned by rotation, while the hit box gets its tall shape from
        // its own width and height.
        case 20:  // on the wall to its right, pointing left
            rotation = -Utils::DEGREES_90;
            width = 30;
            height = 70;
            x += 30;
            ho = -70;
            break;
        case 21:  // on the wall to its left, pointing right
            rotation = Utils::DEGREES_90;
            width = 30;
            height = 70;
            x -= 20;
            ho = 60;
            vo = -80;
            break;
        default: break;
    }
}

void Spike::easeScale() {
    if (scaleIn == 1) {
        xScale += (yFacing - xScale) / 3;
        yScale = xScale;
    } else if (scaleIn == -1 && visible) {
        // With yFacing 1 the scale goes 1, 0.7, 0.5, 0.37, 0.28, so the spikes are hidden on the
        // fourth update.
        xScale += (0.1 * yFacing - xScale) / 3;
        yScale = xScale;
        if (xScale <= 0.3) visible = false;
    }
}

void Spike::update() {
    auto self = shared_from_this();
    GameObject::update();
    easeScale();
    Linkage::countDownRelay(*this);
    if (visible && Sprites::onScreen(this) == Sprites::ON_SCREEN) kill();
}

void Spike::kill() {
    // A hit may move the spike: its box is taken again after each.
    Sprites::Box box(*this, false);
    Sprites::forEachHittableTouching(
        box,
        [&box](const std::shared_ptr<GameObject>& o) {
            if (!box.touches(o.get()) || !o->canBeShoved || o->team == Sprites::TEAM_KILL_ALL || o->hp <= 0) {
                return false;
            }
            // A body knocked back or recovering still dies on the spikes.
            return o->canBeHit || o->state == Sprites::STATE_THROWN_BACK || o->state == Sprites::STATE_RECOVER;
        },
        [this, &box](const std::shared_ptr<GameObject>& o) {
            o->hit(-1, Sprites::ATTACK_NORMAL, shared_from_this());
            box = Sprites::Box(*this, false);
            return false;
        });
    // Bees are checked from their own list; one already dazed is left alone, so that state isn't
    // entered anew in every update.
    const auto bees = RemoteControl::remotecontrols;
    for (const auto& bee : bees) {
        if (bee && bee->state != Sprites::STATE_DAZED && Sprites::areColliding(bee.get(), this))
            bee->changeState(Sprites::STATE_DAZED);
    }
}

void Spike::linkageTrigger(const std::shared_ptr<GameObject>&) {
    if (scaleIn == 1) {
        scaleIn = -1;
        // Needed because easeScale shrinks only visible spikes.
        visible = true;
    } else {
        xScale = yScale = 0.1;
        visible = true;
        scaleIn = 1;
    }
    timer = RELAY_FRAMES;
}
