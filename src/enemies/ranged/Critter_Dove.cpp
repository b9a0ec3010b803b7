/*
 * Keeps a dove sitting until lookForThreat finds someone close, then hands its movement to fly.
 * The panic state is the switch between the two, and changeState prepares it by stopping the dove,
 * so the flight builds up from rest.
 */
#include "enemies/ranged/Critter_Dove.h"

#include <cmath>

#include "enemies/ranged/RangedRules.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"
#include "worldmap/MapPlayer.h"

Critter_Dove::Critter_Dove() {
    type = Sprites::CRITTER_DOVE;
    fileName = "critter_bird0001";
    width = 30;
    height = 26;
    weight = 0;
    alignment = 48;
    layer = 3;
    rotation = 0.01;
    canPanic = true;
    hp = 1;
    canBeHit = true;
    flags = {2, 1};
}

void Critter_Dove::start() {
    GameObject::start();
    const Int lift = height / 4 + 4;
    // In town the height above the ground is z, and y is a place on the ground plane, so the lift
    // goes into z there.
    if (Map::inTown != 0) z -= lift;
    else y -= lift;
    RangedRules::faceByCellFlag(*this);
    frameHeight += 1;
}

void Critter_Dove::die() {
    // A dove already marked for clearing must not drop its loot a second time.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    RangedRules::dropLoot(*this);
    GameObject::die();
}

void Critter_Dove::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_PANIC) {
        frame = 1;
        xScale = yScale = 1.5;
        vx = 0;
        vy = 0;
    }
}

bool Critter_Dove::lookForThreat() {
    const GameObject* threat = nullptr;
    if (Map::inTown != 0) {
        // Where the map tokens walk, only they scare it.
        for (const auto& token : MapPlayer::mapplayers) {
            // Adding z and y on both sides cancels the lift given in start, which moved z alone.
            if (token && std::abs(x - token->x) < SCARE_X && std::abs((z + y) - (token->z + token->y)) <= SCARE_Y) {
                threat = token.get();
                break;
            }
        }
    } else {
        for (const auto& player : Player::players) {
            if (player && std::abs(x - player->x) < SCARE_X && std::abs(y - player->y) <= SCARE_Y) {
                threat = player.get();
                break;
            }
        }
    }
    if (!threat) return false;
    // fly moves by facing times vx, so 1 leads right: a dove to the right of the threat flies
    // further right.
    facing = x > threat->x ? 1 : -1;
    changeState(Sprites::STATE_PANIC);
    return true;
}

void Critter_Dove::fly() {
    // Eases towards 6 sideways and 10 upwards; the first frame gives 0.4 and about 0.33. Here a
    // positive vy means up, as it is subtracted from y.
    vx += (6 - vx) / 15;
    vy += (10 - vy) / 30;
    x += facing * vx;
    y -= vy;
    if (++animTick % 3 == 0) frame = frame == 1 ? 2 : 1;
    // Gone from view it leaves quietly: no death, no coin.
    if (Sprites::onScreen(this) == Sprites::OFF_SCREEN) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}

void Critter_Dove::update() {
    RangedRules::squash(*this, xScaleSpeed, yScaleSpeed, spring, scaleFriction);
    if (state == Sprites::STATE_IDLE) {
        vy += weight;
        Sprites::move(this);
        if (RangedRules::countDown(timer) && Utils::randomInt(120) == 0) {
            facing = -facing;
            xScale = 0.7;
            yScale = 1.3;
            timer = 45;
        }
        if (lookForThreat()) return;
    } else if (state == Sprites::STATE_PANIC) {
        fly();
    }
    GameObject::update();
}
