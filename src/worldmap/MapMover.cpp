/*
 * Walks a guide along its waypoints on the x/z ground plane, pausing wherever no token is close
 * enough to follow. nextTarget advances waypointCount and newDestination turns the point into a
 * velocity and a frame limit; updateMoving walks there, then goes on or hands over to
 * updateWaiting, which resumes the route once a token is near. A harbour met while walking diverts
 * the guide into a crossing, drawn as an icon, that ends in the waiting state. Past the last point
 * the guide plays its enter animation and is removed.
 */
#include "worldmap/MapMover.h"

#include <algorithm>
#include <cmath>

#include "app/Main.h"
#include "effects/Anim.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/PlayerProfile.h"
#include "platform/Trace.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"
#include "worldmap/MapLocation.h"
#include "worldmap/MapPlayer.h"
#include "worldmap/MapRig.h"
#include "worldmap/Mapport.h"

namespace {
constexpr Float WAIT_RANGE = 240;
constexpr Float HARBOUR_RANGE = 40;
constexpr Int EXIT_FRAMES = 29;
}  // namespace

MapMover::MapMover() : MapMover(Params{}) {}

MapMover::MapMover(Params params)
    : rigName(std::move(params.rigName)),
      skinName(std::move(params.skinName)),
      idleAnimation(std::move(params.idleAnimation)),
      moveAnimation(std::move(params.moveAnimation)),
      scale(params.scale),
      dir(params.dir),
      wayPoints(std::move(params.wayPoints)) {
    hasShadow = true;
}

bool MapMover::tokenWithin(Float range) const {
    return std::any_of(MapPlayer::mapplayers.begin(), MapPlayer::mapplayers.end(),
                       [&](const auto& token) { return token && MapRig::distance(*this, *token) < range; });
}

// ------------------------------------------------------------ start

void MapMover::start() {
    GameObject::start();
    if (wayPoints.empty()) {
        // No route: nowhere to lead and no last point to enter.
        TRACE("MapMover: no waypoints; the guide is removed");
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        return;
    }
    rig = MapRig::load(*this, rigName, scale, idleAnimation, skinName);
    if (rig) rig->mixAllAnimations(0.2);
    visible = false;
    // -1 stands for no icon, which draw checks before using the index.
    IMAGE_ICON = Tilesheets::game ? Tilesheets::game->getIndex("playerIcon0001") : -1;
    // Comes last because it plays an animation on the rig loaded above.
    nextTarget();
}

void MapMover::nextTarget() {
    waypointCount += 1;
    // With three points the indexes 0 to 2 are walked to, and a count of 3 starts the exit.
    if (waypointCount < static_cast<Int>(wayPoints.size())) {
        const FloatPoint& point = wayPoints[static_cast<std::size_t>(waypointCount)];
        newDestination(point.x, point.y);
    } else {
        changeState(Sprites::STATE_LEVEL_EXIT);
    }
}

void MapMover::newDestination(Float px, Float pz) {
    // Frame limit for the walk, rounded up: 100 pixels at a speed of 3 give 34 frames. moveSpeed
    // must not be zero. A waypoint's y is a ground z.
    distTimer = toInt(std::ceil(Utils::distanceBetweenPoints(x, z, px, pz) / moveSpeed));
    const Float a = Utils::angleBetweenPoints(px, pz, x, z);
    vx = std::cos(a) * moveSpeed;
    vz = std::sin(a) * moveSpeed;
    changeState(Sprites::STATE_MOVING);
}

void MapMover::changeState(Int newState, bool option) {
    // Every state change shows the rig again, which is how it returns after a crossing; the water
    // case below hides it afterwards.
    rigVisible = true;
    GameObject::changeState(newState, option);
    switch (newState) {
        case Sprites::STATE_MOVING: MapRig::play(*this, moveAnimation, true); break;
        case Sprites::STATE_ANTICIPATION: MapRig::play(*this, idleAnimation, true); break;
        case Sprites::STATE_LEVEL_EXIT:
            timer = 0;
            MapRig::play(*this, enterAnimation, false);
            break;
        case Sprites::STATE_TRAVEL_WATER: {
            // Onto the harbour, then an icon toward its first linkage.
            x = target->x;
            z = target->z + 40;
            iconRotation = 0.001;
            iconScale = 0.001;
            iconScaleSpeed = 0;
            // The position above had to be read from the harbour before target is replaced, and
            // the angle and travel time below are measured from that new position. linkages must
            // not be empty; updateMoving skips harbours without one.
            target = target->linkages.front();
            rigVisible = false;
            const Float a = Utils::angleBetweenPoints(target->x, target->z, x, z);
            target_vx = std::cos(a) * MapRig::CROSSING_SPEED;
            target_vy = std::sin(a) * MapRig::CROSSING_SPEED;
            travelTimer = toInt(std::ceil(MapRig::distance(*target, *this) / MapRig::CROSSING_SPEED));
            // Remembered so that updateMoving does not board the harbour at the landing place at
            // once and cross straight back.
            landing = FloatPoint{target->x, target->z};
            justLanded = true;
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------ frame

void MapMover::update() {
    // The guide comes out with the token: standing alone where the token is
    // still to come out, it was taken for the player's own figure.
    const auto& tokens = MapPlayer::mapplayers;
    // While no token takes input the whole guide stands still, timers included. An empty token
    // list does not hold it back.
    if (!tokens.empty() &&
        std::none_of(tokens.begin(), tokens.end(), [](const auto& token) { return token && token->takesInput(); })) {
        visible = false;
        return;
    }
    visible = true;
    GameObject::update();
    if (rigName == "rock" && Main::player1 && Main::player1->level_rock > 0) {
        // Level 1 attaches rockBodyUpgrade0002, level 2 rockBodyUpgrade0003.
        MapRig::attach(*this, "rockBodyUpgrade0002", "rockBodyUpgrade000" + std::to_string(Main::player1->level_rock + 1));
    }
    switch (state) {
        case Sprites::STATE_MOVING: updateMoving(); break;
        case Sprites::STATE_ANTICIPATION: updateWaiting(); break;
        case Sprites::STATE_TRAVEL_WATER: updateTravel(); break;
        case Sprites::STATE_LEVEL_EXIT: updateExit(); break;
        default: break;
    }
}

void MapMover::updateMoving() {
    runSmoke += 1;
    if (runSmoke % 5 == 0) {
        auto smoke = std::make_shared<Anim>(Anim::Params{
            .image = "girrafeRunSmoke0001", .facing = facing, .layer = -1, .frames = 7, .scale = 1, .frameRate = 2});
        Sprites::add(smoke, true, false, x, y, z - 1);
    }
    x += vx;
    z += vz;
    facing = (vx > 0 ? -1 : 1) * dir;

    // The block lifts once the guide is 40 pixels or more from the landing point. Until then
    // harbours close to that point are passed over, while others can still be boarded.
    if (justLanded && Utils::distanceBetweenPoints(x, z, landing.x, landing.y) >= HARBOUR_RANGE) justLanded = false;
    for (const auto& port : std::vector<std::shared_ptr<Mapport>>(Mapport::mapports)) {
        if (!port || port->linkages.empty()) continue;  // nowhere to cross to
        if (justLanded && Utils::distanceBetweenPoints(port->x, port->z, landing.x, landing.y) < HARBOUR_RANGE) continue;
        if (MapRig::distance(*this, *port) < HARBOUR_RANGE) {
            target = port;
            // waypointCount stays as it is, but the wait after landing ends in nextTarget. A guide
            // that boards on its way to point 2 therefore heads for point 3 from the far shore, so
            // the route must continue there.
            changeState(Sprites::STATE_TRAVEL_WATER);
            return;
        }
    }

    const FloatPoint& point = wayPoints[static_cast<std::size_t>(waypointCount)];
    // Arrival is whichever comes first: the frame limit running out or the point being less than
    // one step away. The limit ends the walk even if the guide steps past the point.
    if (distTimer-- > 0 && Utils::distanceBetweenPoints(x, z, point.x, point.y) >= moveSpeed) return;
    if (tokenWithin(WAIT_RANGE)) {
        nextTarget();
    } else {
        changeState(Sprites::STATE_ANTICIPATION);
    }
}

void MapMover::updateWaiting() {
    // Coasts to a halt instead of stopping dead. The steps shrink by a tenth each frame and add up
    // to at most nine times the starting speed, so 3 pixels a frame drift less than 27.
    vx *= 0.9;
    x += vx;
    vz *= 0.9;
    z += vz;
    if (!MapPlayer::mapplayers.empty() && MapPlayer::mapplayers.front()) {
        // Turns towards the first token in the list, which need not be the one that ends the wait.
        facing = (x > MapPlayer::mapplayers.front()->x ? 1 : -1) * dir;
    }
    if (tokenWithin(WAIT_RANGE)) nextTarget();
}

void MapMover::updateTravel() {
    bounce += 0.2;
    iconRotation = std::cos(bounce) * Utils::DEGREES_15;
    // A damped spring: the icon grows from almost nothing, swings a little past full size and
    // settles at 1. The first step adds about 0.08.
    iconScaleSpeed = ((1 - iconScale) * 0.1 + iconScaleSpeed) * 0.8;
    iconScale += iconScaleSpeed;
    frameTick += 1;
    // Cycles through 0, 1, 2, 3 and back to 0, so draw needs four consecutive images from
    // IMAGE_ICON on.
    if (frameTick % 16 == 0) iconFrame = iconFrame <= 2 ? iconFrame + 1 : 0;
    animTick += 1;
    if (animTick % 5 == 0) {
        auto dot = std::make_shared<Anim>(Anim::Params{
            .image = "dot",
            .fade = 0.01,
            .rotation = Utils::angleBetweenPoints(x, z, x + target_vx, z + target_vy),
            .layer = layer,
            .alignment = 48,
            .scaleIn = true,
            .scale = 0.01,
        });
        Sprites::add(dot, true, true, x, y, z);
    }
    x += target_vx;
    z += target_vy;
    // The step is taken before the test, so a timer of 10 gives 11 steps and the guide comes down
    // slightly beyond the linkage.
    if (travelTimer-- <= 0) changeState(Sprites::STATE_ANTICIPATION);
}

void MapMover::updateExit() {
    const FloatPoint& last = wayPoints.back();
    // Covers a seventh of the remaining distance per frame: from 70 pixels away the first step is
    // 10, the next about 8.6.
    x += (last.x - x) / 7;
    z += (last.y - z) / 7;
    if (timer++ >= EXIT_FRAMES) {
        rigVisible = false;
        // Set directly, since changeState would make the rig visible again.
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
}

void MapMover::draw(Float r, Float g, Float b) {
    if (state == Sprites::STATE_TRAVEL_WATER && Tilesheets::game && IMAGE_ICON >= 0) {
        Tilesheets::game->draw(IMAGE_ICON + iconFrame, x - Map::cameraLeft, y + z - Map::cameraTop, 48,
                               target_vx > 0, 1, iconRotation, iconScale, iconScale);
    }
    if (rigVisible) GameObject::draw(r, g, b);
}
