#include "levelobjects/MovingPlatform.h"

#include <cmath>
#include <memory>
#include <vector>

#include "levelobjects/Linkage.h"
#include "levelobjects/PlatformTrack.h"
#include "levelobjects/Traversal.h"
#include "world/Sprites.h"
#include "world/Utils.h"

MovingPlatform::MovingPlatform() {
    type = Sprites::MOVING_PLATFORM;
    fileName = "MovingPlatform";
    alignment = 48;
    rotation = 0.001;
    layer = 4;
    width = 90;
    height = 58;
    solid = true;
    (*properties)["Speed"] = "3";
    (*properties)["Start visible[b]"] = "true";
}

void MovingPlatform::start() {
    GameObject::start();
    // Read without asking first: an absent key gives speed 0.
    const std::string* text = Linkage::property(*this, "Speed");
    speed = text ? Traversal::parseFloat(*text) : 0;
    // The centre 20 px below the top of the placed cell.
    y += height / 2 - 88;
    const std::string* shown = Linkage::property(*this, "Start visible[b]");
    if (shown && !Linkage::isTrue(*shown, false)) {
        width = height = 0;
        visible = false;
    }
}

void MovingPlatform::getLinkages() {
    getLink = true;
    if (linkages.empty() || !linkages.front()) return;
    auto marker = linkages.front();
    target = marker;
    marker->y += height / 2 - 48;
    marker->visible = false;
    angle = Utils::angleBetweenPoints(x, y, marker->x, marker->y);
    // A zero, negative or unreadable speed never reaches the marker, and a
    // marker on the start point leaves no way to go: such a platform stands
    // still (no division by the speed, no endless run away, no turn every
    // frame).
    const Float distance = Utils::distanceBetweenPoints(x, y, marker->x, marker->y);
    if (speed > 0 && distance > 0) {
        vx = -std::cos(angle) * speed;
        vy = -std::sin(angle) * speed;
        steps = timer = toInt(std::ceil(distance / speed));
    }
    // The rail; without a free slot the platform still runs.
    std::vector<std::shared_ptr<GameObject>> ends = {shared_from_this(), marker};
    Sprites::add(std::make_shared<PlatformTrack>(ends), true, true, -100, -100, -100);
}

void MovingPlatform::update() {
    if (!getLink) getLinkages();
    if (!target || !visible) return;
    scaleSpeed = ((1 - xScale) * 0.1 + scaleSpeed) * 0.8;
    yScale += scaleSpeed;
    xScale = yScale;
    const Int before = wait;
    wait -= 1;
    if (before >= 2) return;
    // No tile collision: the platform passes through walls.
    x += vx;
    y += vy;
    throwSparks();
    timer -= 1;
    if (timer <= 0) {
        timer = steps;
        vx = -vx;
        vy = -vy;
    }
}

void MovingPlatform::throwSparks() {
    if (std::abs(vx) > std::abs(vy)) {
        Traversal::spark(*this, layer, vx < 0 ? x + 50 : x - 42, y + 13, Utils::randomFloat(-(vx + 2), -vx),
                         Utils::randomFloat(-2, 2));
        return;
    }
    for (Float sx : {x + 50, x - 42})
        Traversal::spark(*this, layer, sx, y + 13, Utils::randomFloat(-2, 2), Utils::randomFloat(-(vy + 2), -vy));
}

void MovingPlatform::linkageTrigger(const std::shared_ptr<GameObject>&) {
    if (visible) return;
    visible = true;
    xScale = yScale = 0.01;
    wait = WAIT_AFTER_TRIGGER;
    width = 90;
    height = 58;
}
