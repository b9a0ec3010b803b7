/*
 * Drives a swimming head and the chain of segments behind it. `start` takes the direction from the
 * flag of its cell and builds the chain. Each `update` then springs the scale, sets the velocity
 * and turns the head before it moves. The collision callbacks only flip `dir`, `bobDir` and `bob`;
 * the next `patrol` turns those into velocity.
 */
#include "enemies/PatrollingFish.h"

#include <cmath>

#include "enemies/FishTail.h"
#include "enemies/CreatureRules.h"
#include "levelobjects/Traversal.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

PatrollingFish::PatrollingFish() : PatrollingFish("PatrollingFish") {
    type = Sprites::PATROLLING_FISH;
}

PatrollingFish::PatrollingFish(const std::string& image) {
    fileName = image;
    width = 50;
    height = 50;
    alignment = 48;
    rotation = 0.01;
    canBubble = true;
    damage = 5.0;
    layer = 4;
    flags = {1, 2};
}

std::shared_ptr<GameObject> PatrollingFish::makeSegment(const std::shared_ptr<GameObject>& followed,
                                                        Int segmentDamage) {
    return std::make_shared<FishTail>(followed, segmentDamage);
}

void PatrollingFish::start() {
    GameObject::start();
    y -= height / 2;
    const Int flag = Traversal::cellFlag(*this);
    if (flag == 2)
        dir = 1;
    else if (flag == 1)
        dir = -1;
    // Each segment follows the one added before it; with a full object table
    // the chain simply ends early.
    std::shared_ptr<GameObject> followed = shared_from_this();
    for (Int i = 0; i < SEGMENTS; ++i) {
        // Rounds up so that fractional damage is not cut: 4.2 becomes 5.
        auto segment = makeSegment(followed, static_cast<Int>(std::ceil(damage)));
        if (!Sprites::add(segment, true, true, x, y, z)) break;
        followed = segment;
    }
}

void PatrollingFish::springScales() {
    CreatureRules::spring(xScale, xScaleSpeed, 0.3, 0.9);
    CreatureRules::spring(yScale, yScaleSpeed, 0.3, 0.9);
    vo = CreatureRules::plantedOffset(*this);
}

void PatrollingFish::patrol() {
    vx = dir;
    // Swings between -3 and 3; at 0.03 a frame a full bob takes about 209 frames.
    vy = bobDir * std::cos(bob) * 3;
    bob += 0.03;
}

void PatrollingFish::turnToHeading() {
    angle = Utils::angleBetweenPoints(x + vx, y + vy, x, y);
    // Sine and cosine wrap the difference into half a turn either way, so the head takes the short
    // way round. From 3.0 to -3.0 the raw difference is -6.0, which wraps to about 0.28, and a
    // third of that is turned this frame.
    rotation += std::atan2(std::sin(angle - rotation), std::cos(angle - rotation)) / 3;
}

void PatrollingFish::hurtTouching(bool needShoved) {
    CreatureRules::hitTouching(
        *this, {.damage = damage, .attackType = Sprites::ATTACK_NORMAL, .needShoved = needShoved});
}

void PatrollingFish::update() {
    springScales();
    patrol();
    turnToHeading();
    inWater = false;
    // It stays under the surface: the bob turns down as soon as the point 20
    // pixels above its centre leaves the water.
    if (!Map::waterTile(Map::xToColumn(x), Map::yToRow(y - 20))) verticalCollision(-1);
    Sprites::move(this);
    hurtTouching(true);
    GameObject::update();
}

void PatrollingFish::verticalCollision(Int direction) {
    bobDir = -bobDir;
    // The cosine is the same for `bob` and `-bob`, so the flipped `bobDir` alone reverses the
    // speed, while the negated phase makes the swing run back the way it came.
    bob = -bob;
    GameObject::verticalCollision(direction);
}

void PatrollingFish::horizontalCollision(Int direction, bool keepMoving) {
    dir = -dir;
    GameObject::horizontalCollision(direction, keepMoving);
}
