/*
 * Simulates a rope by moving one point, myTarget, between two fixed ends. At rest the point
 * springs toward defaultPosition while the hittable list is searched for a falling body; a catch
 * leads to the dip, the launch and the follow-through, then back to rest. The state, timer and
 * target carry the catch from one handler to the next, and bodies are looked for only at rest.
 * draw stretches one image from each end to the point.
 */
#include "levelobjects/Trampoline.h"

#include <cmath>

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/Traversal.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Trampoline::Trampoline() {
    type = Sprites::TRAMPOLINE;
    fileName = "Trampoline";
    width = 80;
    height = 40;
    alignment = 48;
    flags = {3, 5, 6};
}

void Trampoline::start() {
    y -= 40;
    power = 30;
    GameObject::start();
    switch (Traversal::cellFlag(*this)) {
        case 3:
            angle = Utils::DEGREES_270;
            power = 23;
            break;
        case 5: angle = Utils::DEGREES_225; break;
        case 6: angle = Utils::DEGREES_315; break;
        default: angle = 0; break;
    }
    // The ends lie at right angles to the launch. For 270 degrees p is 360, giving x - 40 and x +
    // 40 at the same height; for 225 degrees the rope slants, with its right end about 28 px up
    // and its left end as far down.
    const Float p = angle + Utils::DEGREES_90;
    leftPoint = {x - std::cos(p) * 40, y - std::sin(p) * 40};
    rightPoint = {x + std::cos(p) * 40, y + std::sin(p) * 40};
    rotation = angle;
    defaultPosition = {x, y};
    // The rope starts 5 px off rest and settles.
    myTarget = {x, y - 5};
    target = nullptr;
    const auto& pack = Tilesheets::game;
    IMAGE_TRAMPOLINE = pack ? pack->getIndex("saw_track") : -1;
    // Without a pack this is -2, which makes drawHalf return before it divides by it.
    scaleWidth = pack ? pack->getData(IMAGE_TRAMPOLINE, 2) - 2 : -2;
}

void Trampoline::update() {
    switch (state) {
        case Sprites::STATE_IDLE: updateResting(); break;
        case Sprites::STATE_ANTICIPATION: updateDip(); break;
        case Sprites::STATE_ACTIVE: updateFollow(); break;
        default: break;
    }
}

void Trampoline::updateResting() {
    // xScaleSpeed and yScaleSpeed hold the velocity of the rope's middle here, not a scale. From 5
    // px off at rest, the first step is (5 * 0.2 + 0) * 0.8 = 0.8 px.
    xScaleSpeed = ((defaultPosition.x - myTarget.x) * 0.2 + xScaleSpeed) * 0.8;
    myTarget.x += xScaleSpeed;
    yScaleSpeed = ((defaultPosition.y - myTarget.y) * 0.2 + yScaleSpeed) * 0.8;
    myTarget.y += yScaleSpeed;
    // The whole list is scanned: of several bodies landing together the last
    // one is bounced.
    std::shared_ptr<GameObject> landed;
    for (const auto& o : Sprites::spriteCanBeHit) {
        if (o && o.get() != this && o->vy > 0 && Sprites::areColliding(o.get(), this)) landed = o;
    }
    if (!landed) return;
    dist = 0;
    timer = DIP_FRAMES;
    target = landed;
    changeState(Sprites::STATE_ANTICIPATION);
}

void Trampoline::updateDip() {
    if (!target) {
        changeState(Sprites::STATE_IDLE);
        return;
    }
    // Covers a third of the remaining way to 20: 0, 6.67, 11.11. The rope gives way opposite to
    // the launch, and the body moves a fifth of its distance toward it.
    dist += (20 - dist) / 3;
    myTarget = {x - std::cos(angle) * dist, y - std::sin(angle) * dist};
    target->x += (myTarget.x - target->x) / 5;
    target->y += (myTarget.y - target->y) / 5;
    const Int before = timer;
    timer -= 1;
    if (before > 1) return;
    // This replaces the body's velocity, so its landing speed has no effect: power 30 at 225
    // degrees gives about -21.2 on both axes.
    target->vx = std::cos(angle) * power;
    target->vy = std::sin(angle) * power;
    timer = FOLLOW_FRAMES;
    changeState(Sprites::STATE_ACTIVE);
}

void Trampoline::updateFollow() {
    if (target) myTarget = {target->x, target->y};
    const Int before = timer;
    timer -= 1;
    if (before > 1) return;
    // The body is released before the rope rests, and myTarget stays where it last was, so the
    // spring starts from there.
    target = nullptr;
    changeState(Sprites::STATE_IDLE);
}

void Trampoline::draw(Float r, Float g, Float b) {
    GameObject::draw(r, g, b);
    if (!visible) return;
    drawHalf(leftPoint, r, g, b);
    drawHalf(rightPoint, r, g, b);
}

void Trampoline::drawHalf(const FloatPoint& end, Float r, Float g, Float b) {
    const auto& pack = Tilesheets::game;
    if (!pack || IMAGE_TRAMPOLINE < 0 || scaleWidth <= 0) return;
    Float turn = Utils::angleBetweenPoints(myTarget.x, myTarget.y, end.x, end.y);
    if (turn == 0) turn = 0.0001;
    // The image is centred between the two points and stretched to their distance; an end 40 px
    // away with a scaleWidth of 50 gives a factor of 0.8.
    const Float length = Utils::distanceBetweenPoints(end.x, end.y, myTarget.x, myTarget.y);
    pack->draw(IMAGE_TRAMPOLINE, (end.x + myTarget.x) / 2 - Map::cameraLeft, (end.y + myTarget.y) / 2 - Map::cameraTop,
               48, false, 1, turn, length / scaleWidth, 1, r, g, b);
}
