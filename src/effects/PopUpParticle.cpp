#include "effects/PopUpParticle.h"

#include <algorithm>

#include "effects/FlipBook.h"
#include "graphics/Tilesheets.h"
#include "world/Sprites.h"

PopUpParticle::PopUpParticle(const Params& p) {
    fileName = p.image;
    target = p.target;
    yDist = p.yDist;
    layer = p.layer;
    frames = p.frames - 1;
    xScale = p.scale;
    yScale = p.scale;
    delay = p.delay;
    timer = p.timer;
    frameRate = std::max<Int>(1, p.frameRate);
    xDist = p.xDist;
    frame = 0;
    alignment = 48;
    rotation = 0.01;
    // A foe's alert mark is drawn red: the same mark in its own yellow over
    // a character says a talk waits there, and nobody should walk up to a
    // foe to talk to it.
    if (p.image == "exclamation_mark" && p.target && p.target->team == Sprites::TEAM_ENEMIES) green = blue = 0.3;
}

void PopUpParticle::init() {
    GameObject::init();
    width = frameWidth;
    height = frameHeight;
    runLength = Tilesheets::game ? FlipBook::runLength(*Tilesheets::game, fileName, image) : 0;
}

void PopUpParticle::update() {
    const Int delayBefore = delay;
    delay -= 1;
    if (delayBefore > 1) return;

    if (frames >= 1) {
        animTick += 1;
        if (animTick % frameRate == 0) frame += 1;
        if (frame > frames) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }

    xScaleSpeed = (xScaleSpeed + (1 - xScale) * spring) * scaleFriction;
    xScale += xScaleSpeed;
    yScaleSpeed = (yScaleSpeed + (1 - yScale) * spring) * scaleFriction;
    yScale += yScaleSpeed;

    if (target) {
        x = target->x + xDist;
        z = target->z;
    }

    const Int timerBefore = timer;
    timer -= 1;
    if (timerBefore > 1) {
        if (target) y = target->y + yDist;
        return;
    }
    if (target) {
        vy -= 1;
        y = target->y + yDist + vy;
    } else {
        vy = -2;
        y -= 2;
    }
    alpha -= 0.05;
    if (alpha <= 0.1) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}

void PopUpParticle::draw(Float r, Float g, Float b) {
    if (delay > 0) return;
    // The frame one past the last image, in the update that ends the sign.
    if (frame != 0 && (frame > frames || !FlipBook::inRun(frame, runLength))) return;
    GameObject::draw(r, g, b);
}
