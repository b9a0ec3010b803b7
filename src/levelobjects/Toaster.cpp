/*
 * Holds a player for a short count and then launches them, with a spring on the image scale for
 * the squash and stretch. update moves the spring first and then runs the handler for the current
 * state: updateIdle loads a player and starts timer, updateLoaded counts it down and pops. Both
 * handlers share p, which has to keep naming the loaded player in between.
 */
#include "levelobjects/Toaster.h"

#include "effects/ControlInstruction.h"
#include "player/Player.h"
#include "world/Sprites.h"

Toaster::Toaster() {
    type = Sprites::TOASTER;
    fileName = "toaster0001";
    width = 20;
    height = 30;
    alignment = 48;
}

void Toaster::start() {
    GameObject::start();
    rotation = 0.01;
}

void Toaster::update() {
    GameObject::update();
    // Each axis is a damped spring toward 1. Loading sets xScale to 1.5, and from rest the next
    // step gives speed (0 - 0.05) * 0.8 = -0.04 and scale 1.46.
    xScaleSpeed = (xScaleSpeed + (1 - xScale) * 0.1) * 0.8;
    yScaleSpeed = (yScaleSpeed + (1 - yScale) * 0.2) * 0.9;
    xScale += xScaleSpeed;
    yScale += yScaleSpeed;
    // The squashed or stretched image keeps its foot in place.
    const Int h = frameHeight / 2;
    // With a frameHeight of 60, h is 30: scale 1 gives -20, scale 0.8 gives -14 and scale 2 gives
    // -50.
    vo = h - yScale * h - 20;
    if (state == Sprites::STATE_ACTIVATE_SWITCH) {
        updateLoaded();
    } else if (state == Sprites::STATE_IDLE) {
        if (updateIdle()) return;
    }
    if (controlinstruction && controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED)
        controlinstruction = nullptr;
}

void Toaster::updateLoaded() {
    // The old value is tested: 30 updates take timer from 30 to 0, and the 31st finds 0 and pops.
    const Int before = timer;
    timer -= 1;
    if (before > 0) return;
    xScale = 0.3;
    yScale = 2.0;
    if (p) {
        p->changeState(Sprites::STATE_JUMPING);
        p->vy = LAUNCH_SPEED;
    }
    frame = 0;
    changeState(Sprites::STATE_IDLE);
}

bool Toaster::updateIdle() {
    showInstruction = false;
    const auto players = Player::players;
    for (const auto& player : players) {
        p = player;
        if (!p || !Sprites::areColliding(p.get(), this) || !p->canBeHit) continue;
        showInstruction = true;
        if (!controlinstruction) {
            auto prompt = std::make_shared<ControlInstruction>("");
            // The prompt is kept only if it was added; otherwise the next scan tries again.
            if (Sprites::add(prompt, true, false, x, y - 160, z)) controlinstruction = prompt;
        }
        if (p->activating && p->state != Sprites::STATE_INACTIVE && p->grounded > 0) {
            p->takeActivation();
            xScale = 1.5;
            yScale = 0.8;
            p->changeState(Sprites::STATE_INACTIVE);
            p->x = x;
            p->y = y;
            timer = LOAD_FRAMES;
            frame = 1;
            changeState(Sprites::STATE_ACTIVATE_SWITCH);
            if (controlinstruction) controlinstruction->changeState(Sprites::STATE_OFF);
            // Leaving at once keeps p on the loaded player; further turns of the loop would
            // overwrite it and launch someone else.
            return true;
        }
    }
    if (!showInstruction && controlinstruction && controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED)
        controlinstruction->changeState(Sprites::STATE_OFF);
    return false;
}

void Toaster::clear() {
    controlinstruction = nullptr;
    p = nullptr;
    GameObject::clear();
}
