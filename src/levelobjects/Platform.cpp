/*
 * Reads the platform's size and visibility from its level properties, then lets update and draw
 * work from visible, xScale and width. For a platform that begins visible, start sets the full
 * size at once. For a hidden one it zeroes the size, and linkageTrigger restores only visibility
 * and height. The sideways growth then happens in update, which eases xScale and derives width
 * from it.
 */
#include "levelobjects/Platform.h"

#include <algorithm>
#include <cmath>

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/Linkage.h"
#include "levelobjects/Traversal.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {
// More tiles than any level has columns; keeps the width in range.
constexpr Int MAX_TILES = 1000;
}  // namespace

Platform::Platform() {
    type = Sprites::PLATFORM;
    fileName = "Platform";
    alignment = 48;
    rotation = 0.001;
    width = 90;
    height = 20;
    solid = true;
    (*properties)["Tiles wide"] = "1";
    (*properties)["X offset"] = "0";
    (*properties)["Start visible[b]"] = "true";
}

void Platform::start() {
    GameObject::start();
    // The centre line lies on the top edge of the placed cell.
    y -= 80;
    vo = 28;
    IMAGE_END = Tilesheets::game ? Tilesheets::game->getIndex("PlatformEnd") : -1;
    // Read without asking first: an absent key gives no width.
    const std::string* tiles = Linkage::property(*this, "Tiles wide");
    // A missing property or one without a leading number counts as 0 tiles. With "3" the width is
    // 240 pixels and xScale is 240 / 42, about 5.71.
    const Int count = std::clamp(tiles ? parseLeadingInt(*tiles).value_or(0) : 0, 0, MAX_TILES);
    width = targetWidth = count * 80;
    xScale = width / static_cast<Float>(MIDDLE_WIDTH);
    if (const std::string* offset = Linkage::property(*this, "X offset")) x += Traversal::parseFloat(*offset);
    const std::string* shown = Linkage::property(*this, "Start visible[b]");
    // An absent key leaves the platform visible. targetWidth keeps the full width, so the growth
    // still has its goal.
    if (shown && !Linkage::isTrue(*shown, false)) {
        height = 0;
        width = 0;
        xScale = 0;
        visible = false;
    }
}

void Platform::update() {
    GameObject::update();
    if (!visible || width == targetWidth) return;
    xScale += (targetWidth / static_cast<Float>(MIDDLE_WIDTH) - xScale) / 7;
    // Rounding up is what ends the easing: xScale only nears its goal, but once it covers more
    // than 79 of 80 pixels, width is 80 and update returns early.
    width = toInt(std::ceil(xScale * MIDDLE_WIDTH));
}

void Platform::linkageTrigger(const std::shared_ptr<GameObject>&) {
    if (visible) return;
    visible = true;
    height = 20;
}

void Platform::draw(Float r, Float g, Float b) {
    if (!visible) return;
    GameObject::draw(r, g, b);
    const auto& pack = Tilesheets::game;
    if (!pack || IMAGE_END < 0) return;
    const Float left = x + facing * ho - Map::cameraLeft;
    const Float top = y + vo + 10 - Map::cameraTop + z;
    const Int half = width / 2;
    pack->draw(IMAGE_END, left - (half - 20), top, alignment, facing <= 0, alpha, rotation, 1, yScale, red, green,
               blue);
    pack->draw(IMAGE_END, left + (half - 20), top, alignment, facing <= 0, alpha, rotation, -1, yScale, red, green,
               blue);
}
