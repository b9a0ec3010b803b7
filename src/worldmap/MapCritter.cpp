/*
 * Drives a wandering map animal as a small state machine. The constructor picks its look and
 * speeds, start() loads the rig, and update() then scans for nearby tokens, steers, and moves
 * unless a wall lies ahead. Idle and moving hand over to each other when the shared timer runs
 * out; panic ends by distance instead.
 */
#include "worldmap/MapCritter.h"

#include <cmath>

#include "effects/Anim.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"
#include "worldmap/MapPlayer.h"
#include "worldmap/MapRig.h"

namespace {
// Panic starts below 160 and ends only above 480, so an animal near either limit does not flicker
// between states.
constexpr Float SCARE_RANGE = 160;
constexpr Float SAFE_RANGE = 480;
constexpr Int WALL_DELAY = 60;
}  // namespace

MapCritter::MapCritter(Int kind) {
    width = height = 30;
    layer = 4;
    hasShadow = true;
    // Each half-and-half choice takes one draw: above 0 picks the first name.
    switch (kind) {
        case CRITTER_TREEVALE:
            rigName = "townAnimal";
            skinName = Utils::randomInt(2) > 0 ? "Sheep" : "Yak";
            ho = -10;
            break;
        case CRITTER_PIRATE:
            if (Utils::randomInt(2) > 0) {
                rigName = "townAnimalOctopus";
                walkSpeed = 1;
                runSpeed = 3;
            } else {
                rigName = "townAnimalCrab";
                walkSpeed = 2;
                runSpeed = 4;
            }
            break;
        case CRITTER_WASTELANDS: rigName = Utils::randomInt(2) > 0 ? "townAnimalToast" : "townAnimalDino"; break;
        // Other kinds keep an empty rigName, and start() then loads no rig for them.
        default: break;
    }
    if (kind >= CRITTER_TREEVALE && kind <= CRITTER_WASTELANDS) {
        idleAnimation = "idle";
        moveAnimation = "animation";
    }
}

void MapCritter::start() {
    GameObject::start();
    if (!rigName.empty()) {
        rig = MapRig::load(*this, rigName, scale, idleAnimation, skinName);
        if (rig) rig->mixAllAnimations(0.2);
    }
    // Both angles start equal, so the animal has no turn pending.
    angle = targetAngle = Utils::randomFloat(0, Utils::DEGREES_360);
}

void MapCritter::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    switch (newState) {
        case Sprites::STATE_IDLE:
            // Stands for 10 to 369 frames; a walk below lasts 60 to 419.
            timer = Utils::randomInt(360) + 10;
            MapRig::play(*this, idleAnimation, true);
            break;
        case Sprites::STATE_MOVING:
            timer = Utils::randomInt(360) + 60;
            targetAngle = Utils::randomFloat(0, Utils::DEGREES_360);
            MapRig::play(*this, moveAnimation, true);
            break;
        case Sprites::STATE_PANIC:
            // Only dust as it runs: on the world map an exclamation mark
            // means a place the story waits at, never a startled animal.
            MapRig::play(*this, moveAnimation, true);
            break;
        default: break;
    }
}

void MapCritter::update() {
    GameObject::update();
    // After a wall sets the delay to 60, the next 59 updates skip this scan and the sixtieth runs
    // it.
    if (playerDelay-- <= 1) {
        for (const auto& token : std::vector<std::shared_ptr<MapPlayer>>(MapPlayer::mapplayers)) {
            if (!token || MapRig::distance(*this, *token) >= SCARE_RANGE) continue;
            target = token;
            // Points from the token to the animal, so it flees: token at x = 100, animal at x =
            // 150 and equal z give angle 0, towards +x. With several tokens in range, the last in
            // the list decides.
            targetAngle = std::atan2(z - token->z, x - token->x);
            if (state != Sprites::STATE_PANIC) changeState(Sprites::STATE_PANIC);
        }
    }
    // Sine and cosine wrap the difference to the shorter way round: from 350 to 10 degrees is +20,
    // not -340.
    const Float turn = std::atan2(std::sin(targetAngle - angle), std::cos(targetAngle - angle));
    switch (state) {
        case Sprites::STATE_IDLE:
            moveSpeed += (0 - moveSpeed) / 5;
            vx = std::cos(angle) * moveSpeed;
            vz = std::sin(angle) * moveSpeed;
            if (timer-- <= 0) changeState(Sprites::STATE_MOVING);
            break;
        case Sprites::STATE_MOVING:
            angle += turn / 15;
            moveSpeed += (walkSpeed - moveSpeed) / 30;
            vx = std::cos(angle) * moveSpeed;
            vz = std::sin(angle) * moveSpeed;
            if (++runSmoke % 10 == 0) dustPuff();
            if (timer-- <= 0) changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_PANIC:
            angle += turn / 15;
            moveSpeed += (runSpeed - moveSpeed) / 10;
            if (++runSmoke % 5 == 0) dustPuff();
            vx = std::cos(angle) * moveSpeed;
            vz = std::sin(angle) * moveSpeed;
            // The distance is measured to the token that last scared it, not to the nearest one.
            if (target && MapRig::distance(*this, *target) > SAFE_RANGE) {
                changeState(Utils::randomInt(2) > 0 ? Sprites::STATE_MOVING : Sprites::STATE_IDLE);
            }
            break;
        default: break;
    }
    facing = vx < 0 ? 1 : -1;
    // Where it will be in ten frames.
    if (Map::solid(Map::xToColumn(x + 10 * vx), Map::yToRow(y + z + 10 * vz))) {
        // Ignoring tokens for a while lets the turn take effect; otherwise a close token would aim
        // the animal back at the wall on the next update.
        playerDelay = WALL_DELAY;
        // Set again on each blocked frame, so a walking or fleeing animal turns about 6 degrees
        // per frame (90 / 15) until the way ahead is clear. It holds its position meanwhile.
        targetAngle = angle + Utils::DEGREES_90;
        // Leaves a walk enough time to finish turning before it goes idle.
        if (timer <= 19) timer = 60;
        return;
    }
    x += vx;
    z += vz;
}

void MapCritter::dustPuff() {
    auto smoke = std::make_shared<Anim>(Anim::Params{
        .image = "girrafeRunSmoke0001", .facing = facing, .layer = -1, .frames = 7, .scale = 1, .frameRate = 2});
    Sprites::add(smoke, true, false, x, y, z + 5);
}
