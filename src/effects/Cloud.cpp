/*
 * Drifts a cloud left and towards the map's top, and update copies its position to the companion
 * that start creates, so both images move as one.
 */
#include "effects/Cloud.h"

#include <memory>

#include "app/Main.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {
// The map's left edge for clouds, and where one re-enters at the bottom.
constexpr Float LEFT_EDGE = 5160;
constexpr Float BOTTOM_Z = 3730;
}  // namespace

Cloud::Cloud() {
    fileName = "mapCloud";
    alignment = 48;
    rotation = 0.001;
    layer = -1;
    alwaysOnScreen = true;
}

void Cloud::start() {
    GameObject::start();
    auto companion = Sprites::add(std::make_shared<GameObject>(), true, false, x, y - 250, z);
    if (!companion) return;
    target = companion;
    companion->fileName = "mapCloudMain";
    companion->layer = 3;
    companion->init();
    companion->start();
}

void Cloud::update() {
    x -= 0.1;
    z -= 0.2;
    if (!target) return;
    target->x = x;
    target->y = y - 200;
    target->z = z;
    // Wraps only a whole companion width past the edge, so an image 300 wide goes at x below 4860,
    // out of sight.
    if (x < LEFT_EDGE - target->frameWidth) x = Map::screenLockedRight + Main::STAGE_WIDTH - 250;
    if (z < Map::screenLockedTop) z = BOTTOM_Z;
}
