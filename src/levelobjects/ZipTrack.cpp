/*
 * Draws a zip line's rope as two straight pieces that meet at a movable point. That point follows
 * the rider while there is one; otherwise it is myTarget, which springs back to the middle between
 * the first two waypoints. start has to run first, since it sets the image scale and creates
 * myTarget; after clear, draw returns at once and update does only the base work.
 */
#include "levelobjects/ZipTrack.h"

#include <algorithm>
#include <cmath>

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Map.h"
#include "world/Utils.h"

ZipTrack::ZipTrack(const std::vector<std::shared_ptr<GameObject>>& ends) {
    for (const auto& o : ends) waypoints.push_back(o);
    fileName = "saw_track";
    layer = 1;
    alignment = 48;
    rotation = 0.01;
    lineTension = 50;
}

void ZipTrack::start() {
    GameObject::start();
    bool first = true;
    for (const auto& w : waypoints) {
        if (!w) continue;
        if (first) {
            left = right = w->x;
            top = bottom = w->y;
            first = false;
        }
        left = std::min<Float>(left, w->x);
        right = std::max<Float>(right, w->x);
        top = std::min(top, w->y);
        bottom = std::max(bottom, w->y);
    }
    // Must be read before the next line replaces frameWidth with the rope's width; drawSegment
    // divides by it to stretch the image.
    scaleWidth = frameWidth - 2;
    width = frameWidth = toInt(std::ceil(std::abs(right - left)));
    height = toInt(std::ceil(bottom - top));
    frameHeight = toInt(std::ceil(std::abs(2.0 * height)));
    x = left + width / 2;
    y = top + height / 2;
    myTarget = std::make_shared<GameObject>();
    myTarget->x = x;
    myTarget->y = y;
    // Needs the myTarget made just above, and sets the constructor's tension of 50 to 0 until
    // someone rides.
    giveTarget(nullptr);
    alwaysOnScreen = true;
}

void ZipTrack::giveTarget(const std::shared_ptr<GameObject>& obj) {
    if (obj) {
        target = obj;
        lineTension = 50;
    } else {
        target = myTarget;
        lineTension = 0;
    }
}

void ZipTrack::update() {
    GameObject::update();
    if (!myTarget) return;
    if (target && target != myTarget) {
        // Copying the rider's position lets the spring start from the rider's last place once the
        // rope is released.
        myTarget->x = target->x;
        myTarget->y = target->y;
        return;
    }
    if (waypoints.size() < 2 || !waypoints[0] || !waypoints[1]) return;
    const Float mx = (waypoints[0]->x + waypoints[1]->x) / 2;
    const Float my = (waypoints[0]->y + waypoints[1]->y) / 2;
    // A damped spring: from rest, 50 px off the middle gives a first step of (0 + 10) * 0.8 = 8
    // px. The speed carries over between updates.
    xScaleSpeed = (xScaleSpeed + (mx - myTarget->x) * 0.2) * 0.8;
    myTarget->x += xScaleSpeed;
    yScaleSpeed = (yScaleSpeed + (my - myTarget->y) * 0.2) * 0.8;
    myTarget->y += yScaleSpeed;
}

void ZipTrack::clear() {
    GameObject::clear();
    myTarget = nullptr;
    waypoints.clear();
}

void ZipTrack::draw(Float r, Float g, Float b) {
    if (!visible || !target || waypoints.size() < 2 || !waypoints[0] || !waypoints[1]) return;
    const Float kx = target->x;
    // With a rider the bend lies 50 px above the rider's y; without one it is at myTarget itself.
    const Float ky = target->y - lineTension;
    drawSegment(*waypoints[0], kx, ky, r, g, b);
    drawSegment(*waypoints[1], kx, ky, r, g, b);
}

void ZipTrack::drawSegment(const GameObject& end, Float kx, Float ky, Float r, Float g, Float b) {
    const auto& pack = Tilesheets::game;
    if (!pack || image < 0 || scaleWidth <= 0) return;
    pack->draw(image, (end.x + kx) / 2 - Map::cameraLeft, (end.y + ky) / 2 - Map::cameraTop, 48, false, 1,
               Utils::angleBetweenPoints(kx, ky, end.x, end.y),
               Utils::distanceBetweenPoints(end.x, end.y, kx, ky) / scaleWidth, 1, r, g, b);
}
