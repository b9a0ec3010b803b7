/*
 * Copies the positions of the given objects once; start then turns them into a bounding box, an
 * angle and a stretch factor for draw to use. Null objects are skipped, and with no waypoints
 * start leaves the box untouched. Later moves of the objects don't reach the rail.
 */
#include "levelobjects/PlatformTrack.h"

#include <algorithm>
#include <cmath>

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Map.h"
#include "world/Utils.h"

PlatformTrack::PlatformTrack(const std::vector<std::shared_ptr<GameObject>>& objects) {
    for (const auto& o : objects)
        if (o) waypoints.push_back({o->x, o->y});
    fileName = "saw_track";
    layer = 1;
    alignment = 48;
    rotation = 0.01;
}

void PlatformTrack::start() {
    GameObject::start();
    if (waypoints.empty()) return;
    left = right = waypoints.front().x;
    top = bottom = waypoints.front().y;
    for (const auto& p : waypoints) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Keeps the earlier frameWidth before the next line overwrites it with the box; the stretch at
    // the end divides by it.
    scaleWidth = frameWidth;
    width = frameWidth = toInt(std::ceil(right - left));
    height = toInt(std::ceil(bottom - top));
    // The box that decides whether the rail is on screen.
    frameHeight = 2 * height;
    x = left + width / 2;
    y = top + height / 2;
    IMAGE_JOINT = Tilesheets::game ? Tilesheets::game->getIndex("saw_track_joint") : -1;
    // A single waypoint gives a box and a joint but no angle, and scale stays 0.
    if (waypoints.size() < 2) return;
    const auto& a = waypoints[0];
    const auto& b = waypoints[1];
    angle = Utils::angleBetweenPoints(b.x, b.y, a.x, a.y);
    if (angle == 0) angle = 0.0001;
    // Waypoints 400 pixels apart and a scaleWidth of 40 give 10; a zero width gives 0 instead of a
    // division by zero.
    scale = scaleWidth > 0 ? Utils::distanceBetweenPoints(a.x, a.y, b.x, b.y) / scaleWidth : 0;
}

void PlatformTrack::clear() {
    GameObject::clear();
    waypoints.clear();
}

void PlatformTrack::draw(Float r, Float g, Float b) {
    const auto& pack = Tilesheets::game;
    if (!pack || !visible) return;
    if (image >= 0)
        pack->draw(image, x - Map::cameraLeft, y - Map::cameraTop, 48, false, 1, angle, scale, 1, r, g, b);
    if (IMAGE_JOINT < 0) return;
    for (const auto& p : waypoints)
        pack->draw(IMAGE_JOINT, p.x - Map::cameraLeft, p.y - Map::cameraTop, 48, false, 1, 0.01, 1, 1, r, g, b);
}
