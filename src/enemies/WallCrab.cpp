/*
 * Moves an armoured crawler along one tile face and hurts what it touches. start picks the face
 * from the neighbouring cells and stores it as rotation, with speed on one axis only. After each
 * move, lookAhead probes the same face ahead and reverses the crab where it ends, while the
 * collision methods reverse it at obstacles. Separately, crabs lists those that have started, so
 * that clankAgainst can test a blow against them.
 */
#include "enemies/WallCrab.h"

#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "app/Sounds.h"
#include "effects/Anim.h"
#include "levelobjects/Traversal.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::vector<std::shared_ptr<WallCrab>> WallCrab::crabs;

namespace {
const bool registeredWallCrab = LevelStatics::add([] { WallCrab::crabs.clear(); });
}  // namespace

WallCrab::WallCrab() {
    type = Sprites::WALL_CRAB;
    fileName = "WallCrab";
    layer = 4;
    width = 30;
    height = 30;
    alignment = 48;
    team = Sprites::TEAM_KILL_ALL;
    rotation = FLOOR;
    (*properties)["Speed"] = "3";
}

void WallCrab::start() {
    GameObject::start();
    // Needs a crab already owned by a shared_ptr. The list is an owner too, so clear has to take
    // the crab out again.
    crabs.push_back(std::static_pointer_cast<WallCrab>(shared_from_this()));
    y -= 40;
    // A random phase keeps neighbouring crabs from wobbling in step.
    cos = Utils::randomFloat(0, 5);
    // A value that is not a number gives 0: the crab stays where it is.
    speed = Traversal::floatProperty(*this, "Speed", 3) * 0.5;
    // The ceiling is tested first, so a one-tile corridor gives a ceiling crab.
    if (Map::solid(c, r - 1)) {
        vx = speed;
        vy = 0;
        y -= 20;
        rotation = Utils::DEGREES_180;
    } else if (Map::solid(c, r + 1)) {
        // The rotation stays at FLOOR from the constructor, which is also what a crab with no
        // solid neighbour keeps.
        vx = speed;
        vy = 0;
        y += 25;
    } else if (Map::solid(c - 1, r)) {
        direction = 1;
        vx = 0;
        vy = speed;
        x -= 25;
        rotation = Utils::DEGREES_90;
    } else if (Map::solid(c + 1, r)) {
        direction = -1;
        vx = 0;
        vy = speed;
        x += 20;
        rotation = Utils::DEGREES_270;
    }
}

void WallCrab::clear() {
    crabs.erase(std::remove_if(crabs.begin(), crabs.end(), [this](const auto& crab) { return crab.get() == this; }),
                crabs.end());
    GameObject::clear();
}

Int WallCrab::clankAgainst(const GameObject& blow) {
    Int clanked = 0;
    // A copy: a clank adds sparks to the object table.
    for (const auto& crab : std::vector<std::shared_ptr<WallCrab>>(crabs)) {
        if (!crab || crab->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        if (!Sprites::areColliding(crab.get(), &blow)) continue;
        crab->clank();
        ++clanked;
    }
    return clanked;
}

void WallCrab::clank() {
    Audio::playSound(Sounds::ui_denied);
    Anim::clankSparks(*this, SPARKS);
    // The shell flinches and springs back with the wobble.
    cos = 0;
}

void WallCrab::update() {
    Sprites::collideWithEnemy(this)->hit(1.0, Sprites::ATTACK_KNOCK_BACK, shared_from_this(), direction);
    Sprites::move(this);
    xScale = 1 + 0.2 * std::cos(cos);
    yScale = 1 - 0.2 * std::cos(cos);
    // One wobble takes about 31 frames.
    cos += 0.2;
    lookAhead();
    GameObject::update();
}

// Turns where the face ends ahead; the surface is compared exactly.
void WallCrab::lookAhead() {
    const Int h = frameHeight / 2;
    const Float d = h - yScale * h;
    const Int halfWidth = width / 2;
    const Int halfHeight = height / 2;
    // These tests need the exact constants set in start, so rotation must not be changed by
    // arithmetic elsewhere.
    if (rotation == Utils::DEGREES_180) {
        // With a width of 30 the probe lies 55 pixels ahead on a ceiling, but 15 on a floor. If
        // neither side has a tile at its probe, the crab reverses every frame.
        const Int column = Map::xToColumn(vx > 0 ? x + (halfWidth + 40) : x - 40 - halfWidth);
        if (!Map::solid(column, r - 1)) vx = -vx;
        vo = -d;
    } else if (rotation == FLOOR) {
        const Int column = Map::xToColumn(vx > 0 ? x + halfWidth : x - halfWidth);
        if (!Map::solid(column, r + 1)) vx = -vx;
        vo = d;
    } else if (rotation == Utils::DEGREES_90) {
        const Int row = Map::yToRow(vy > 0 ? y + (halfHeight + 40) : y - halfHeight);
        if (!Map::solid(c - 1, row)) vy = -vy;
        // On a wall the crab is turned sideways, so the height it loses is made up through ho
        // instead of vo.
        ho = -d;
    } else if (rotation == Utils::DEGREES_90 + Utils::DEGREES_180) {
        const Int row = Map::yToRow(vy > 0 ? y + (halfHeight + 40) : y - halfHeight);
        if (!Map::solid(c + 1, row)) vy = -vy;
        ho = d + 5;
    }
}

// Along a floor or ceiling a wall reverses it at full speed.
void WallCrab::horizontalCollision(Int, bool) {
    // A crab on a wall has vertical speed and ignores this, so contact with the wall it clings to
    // does not disturb it.
    if (vy == 0) vx = -vx;
}

void WallCrab::verticalCollision(Int) {
    // Likewise, a crab on a floor or ceiling ignores contact with its own surface.
    if (vx == 0) vy = -vy;
}
