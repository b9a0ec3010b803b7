/*
 * Makes a rigged companion trail a target on the world map. It stays hidden for its first frames,
 * then switches between chasing and idling according to the distance to the target. Each state
 * eases the speed and sets the velocity, which is passed on to Sprites::move.
 */
#include "worldmap/MapFollower.h"

#include <cmath>

#include "app/Main.h"
#include "items/PlayerProfile.h"
#include "skeletal/runtime/Rig.h"
#include "world/Sprites.h"
#include "worldmap/MapRig.h"

namespace {
// The chase distances are given in tiles: a distStartChase of 2 means 160 pixels.
constexpr Float TILE = 80;
constexpr Float CHASE_SPEED = 5.5;
}  // namespace

MapFollower::MapFollower(std::shared_ptr<GameObject> target, std::string rigName, std::string idleAnimation,
                         std::string moveAnimation, std::string skinName, Float scale, Int dir, Int hideLength,
                         Float distStartChase, Float distEndChase)
    : rigName(std::move(rigName)),
      skinName(std::move(skinName)),
      idleAnimation(std::move(idleAnimation)),
      moveAnimation(std::move(moveAnimation)),
      scale(scale),
      dir(dir),
      hideLength(hideLength),
      distStartChase(distStartChase),
      distEndChase(distEndChase) {
    this->target = std::move(target);
    hasShadow = true;
}

void MapFollower::start() {
    GameObject::start();
    rig = MapRig::load(*this, rigName, scale, idleAnimation, skinName);
    if (rig) rig->mixAllAnimations(0.2);
    visible = false;
}

void MapFollower::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_IDLE) MapRig::play(*this, idleAnimation, true);
    if (newState == Sprites::STATE_MOVING) MapRig::play(*this, moveAnimation, true);
}

void MapFollower::update() {
    timer += 1;
    // Until the timer reaches hideLength, the base update and all following are skipped too.
    if (timer < hideLength) return;
    visible = true;
    GameObject::update();
    showRockUpgrade();
    if (!target) return;
    // Another animation (the token's "entermap" or "exitmap") holds it still.
    const std::string playing = MapRig::current(*this);
    // Without a rig there is no animation to wait for, so the follower keeps moving.
    if (rig && playing != idleAnimation && playing != moveAnimation) return;

    const Float distance = MapRig::distance(*this, *target);
    if (state == Sprites::STATE_MOVING) {
        angle = std::atan2(target->z - z, target->x - x);
        // Closes a seventh of the gap each frame: from rest, the first step gives about 0.79.
        moveSpeed += (CHASE_SPEED - moveSpeed) / 7;
        vx = std::cos(angle) * moveSpeed;
        vz = std::sin(angle) * moveSpeed;
        // distEndChase must stay below distStartChase, or the follower could swap states every
        // frame at distances between them.
        if (distance < distEndChase * TILE) changeState(Sprites::STATE_IDLE);
    } else if (state == Sprites::STATE_IDLE) {
        // Idle keeps the last angle and loses a tenth of its speed per frame, so the follower
        // glides to a halt.
        moveSpeed += (0 - moveSpeed) / 10;
        vx = std::cos(angle) * moveSpeed;
        vz = std::sin(angle) * moveSpeed;
        if (distance > distStartChase * TILE) changeState(Sprites::STATE_MOVING);
    }
    facing = target->x > x ? -dir : dir;
    Sprites::move(this, 1);
}

// The first player's rock level shows on every rock, the second player's
// town rock included.
void MapFollower::showRockUpgrade() {
    if (rigName != "rock" || !Main::player1 || Main::player1->level_rock <= 0) return;
    // The picture number is the level plus one, so level 1 asks for number 2. Running on each
    // visible update lets a new level show at once.
    MapRig::attach(*this, "rockBodyUpgrade0002", "rockBodyUpgrade00" + MapRig::twoDigits(Main::player1->level_rock + 1));
}
