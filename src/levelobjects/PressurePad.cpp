/*
 * Runs the pad as a cycle around target, the object holding it down. Without a target, update
 * counts timer down and searches; pressBy then sets target and fires the linkages. With a target,
 * update watches the contact, lets go after the hold time and fires again. Meanwhile vo sinks
 * while the pad is held and springs back when it is free.
 */
#include "levelobjects/PressurePad.h"

#include "levelobjects/DeathBlock.h"
#include "levelobjects/Linkage.h"
#include "world/Sprites.h"

PressurePad::PressurePad() {
    type = Sprites::PRESSURE_PAD;
    fileName = "PressurePad0001";
    width = 88;
    height = 20;
    (*properties)["visible[b]"] = "true";
    (*properties)["hold timer"] = "0";
}

void PressurePad::start() {
    GameObject::start();
    Linkage::applyVisibility(*this, "visible[b]", true, scaleIn);
    holdTime = Linkage::intProperty(*this, "hold timer", holdTime);
    vo = (frameHeight - 2) * 0.5;
}

void PressurePad::fire() { Linkage::fire(*this, shared_from_this()); }

template <class Walk>
void PressurePad::pressBy(Walk walk) {
    // The box first: it turns nearly every object away from the fields at the
    // start of the object, which the other scans of the frame read too.
    Sprites::Box box(*this, true);
    walk(
        box,
        [&box](const auto& o) {
            return o && box.touches(o.get()) && o->visible && o->state != Sprites::STATE_ABOUT_TO_BE_CLEARED;
        },
        [this, &box](const auto& o) {
            // Set before firing, so that a trigger coming back from a linked object doesn't flip
            // the frame.
            dontTrigger = true;
            fire();
            target = o;
            frame = 1;
            activating = true;
            timer = PAUSE_FRAMES;
            // The linked objects fired may have moved the pad.
            box = Sprites::Box(*this, true);
            return false;
        });
}

void PressurePad::update() {
    auto self = shared_from_this();
    dontTrigger = false;
    Linkage::easeScale(*this, scaleIn);
    // timer drops on each visible update, held or not. Set to 20 on release, it allows the next
    // search on the 20th update after that.
    if (visible && timer-- <= 1 && !target) {
        pressBy([](const Sprites::Box& box, auto test, auto act) {
            Sprites::forEachHittableTouching(box, test, act);
        });
        if (!target) {
            pressBy([](const Sprites::Box&, auto test, auto act) {
                Sprites::forEachAsCopied(DeathBlock::deathblocks, test, act);
            });
        }
    }
    if (target) {
        vo += (25 - vo) / 5;
        if (Sprites::areColliding(target.get(), this, true) && target->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) {
            holdTimer = holdTime;
        } else if (holdTimer-- <= 1) {
            frame = 0;
            activating = false;
            target = nullptr;
            timer = PAUSE_FRAMES;
            fire();
        }
    }
    // Tested afresh, so a pad released just above starts to spring up in the same update.
    if (!target) {
        scaleSpeed = ((10 - vo) * 0.2 + scaleSpeed) * 0.8;
        vo += scaleSpeed;
    }
    GameObject::update();
}

void PressurePad::linkageTrigger(const std::shared_ptr<GameObject>&) {
    if (!visible) {
        Linkage::hiddenTrigger(*this, scaleIn);
        return;
    }
    if (dontTrigger) return;
    dontTrigger = true;
    frame = frame == 0 ? 1 : 0;
}
