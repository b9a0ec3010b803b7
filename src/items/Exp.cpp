/*
 * Takes an orb through waiting, hovering and flying, one state and one handler each. Touch and
 * collectAll() both lead to collect(), the only way into the flight. The experience is paid on
 * arrival in updateFlying(), not on touch, so the orb holds on to its player until it is cleared.
 */
#include "items/Exp.h"

#include <cmath>
#include <vector>

#include "app/Audio.h"
#include "app/Sounds.h"
#include "items/PickupEffects.h"
#include "items/PlayerProfile.h"
#include "player/Player.h"
#include "ui/HUD.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
// Pixels a frame of the flight to the bar.
constexpr Float FLIGHT_SPEED = 30;
// The bar's offset from the HUD's origin.
constexpr Float BAR_X = 300;
constexpr Float BAR_Y = 160;
// Compared with the sum of three levels: 13 + 13 + 12 = 38 still sends the orb to the bar, 39 does
// not.
constexpr Int MAXED_LEVELS = 39;

bool solidAt(Float x, Float y) { return Map::solid(Map::xToColumn(x), Map::yToRow(y)); }
}  // namespace

Exp::Exp() {
    fileName = "EXP";
    width = height = 30;
    layer = 5;
    alignment = 48;
}

void Exp::start() {
    GameObject::start();
    bob = Utils::randomFloat(0, 5);
    rotation = 0.001;
    vx = Utils::randomFloat(-10, 10);
    vy = Utils::randomFloat(-10, 10);
    xScale = yScale = 0.01;
    visible = false;
    timer = 20;
    changeState(Sprites::STATE_ANTICIPATION);
    ranMinHeight = Utils::randomInt(2) + 1;
    inWall = solidAt(x, y);
}

void Exp::update() {
    switch (state) {
        case Sprites::STATE_ANTICIPATION: updateWaiting(); break;
        case Sprites::STATE_ACTIVE: updateActive(); break;
        case Sprites::STATE_OFF: updateFlying(); break;
        default: break;
    }
    GameObject::update();
}

void Exp::updateWaiting() {
    if (timer-- <= 0) {
        visible = true;
        timer = 20;
        changeState(Sprites::STATE_ACTIVE);
    }
}

void Exp::updateActive() {
    PickupEffects::spring(xScale, xScaleSpeed, 0.1, 0.8);
    PickupEffects::spring(yScale, yScaleSpeed, 0.1, 0.8);
    // Inside a wall the speed is not damped, so the orb keeps going until its position is in a
    // free tile; from then on it collides normally.
    if (inWall) {
        x += vx;
        y += vy;
        inWall = solidAt(x, y);
    } else {
        vx *= 0.9;
        vy *= 0.9;
        const Int col = Map::xToColumn(x);
        const Int row = Map::yToRow(y);
        bool falling;
        // With 1 the orb falls while the three tiles below are free, so it hovers higher; with 2
        // it sinks until one of the two tiles below is solid or it is on the ground.
        if (ranMinHeight == 1) {
            falling = !Map::solid(col, row + 3) && !Map::solid(col, row + 2) && !Map::solid(col, row + 1);
        } else {
            falling = !Map::solid(col, row + 2) && !Map::solid(col, row + 1) && !Sprites::onGround(this);
        }
        if (falling) {
            // Together with the damping of 0.9 this limits the fall: the speed tends toward 10,
            // where 10 * 0.9 + 1 = 10.
            vy += 1;
        } else {
            vy += std::cos(bob) * 0.1;
            bob += 0.1;
        }
        Sprites::move(this, 1);
    }
    if (timer-- > 0) return;
    for (const auto& p : Player::players) {
        if (!p || !Sprites::areColliding(this, p.get()) || !p->canBeHit) continue;
        collect(p);
        break;
    }
}

// Needs a player with a profile, since the profile is read without a check; collectAll() tests for
// both beforehand.
void Exp::collect(const std::shared_ptr<Player>& p) {
    // collectAll() can take an orb that is still waiting and hidden.
    visible = true;
    PickupEffects::collectParticles(*this, "TorquoiseParticle");
    player = p;
    PickupEffects::coinGetFlash(*this);
    // The flight runs no springs, so a half-finished bounce would otherwise stay frozen in the
    // scale.
    xScale = yScale = 1;
    const auto& profile = *p->playerProfile;
    if (profile.level_life + profile.level_strength + profile.level_rock < MAXED_LEVELS) {
        xRange = Utils::randomFloat(-50, 50);
        changeState(Sprites::STATE_OFF);
    } else {
        die();
    }
    const Int which = Utils::randomInt(3);
    Audio::playSound(which == 0 ? Sounds::exp0 : which == 1 ? Sounds::exp1 : Sounds::exp2);
}

void Exp::collectAll(const std::shared_ptr<Player>& p) {
    if (!p || !p->playerProfile) return;
    // Gathered first: collecting throws particles into the table.
    std::vector<std::shared_ptr<Exp>> lying;
    for (const auto& o : Sprites::sprite) {
        auto orb = std::dynamic_pointer_cast<Exp>(o);
        // Orbs already flying or ending are left out, so none is collected a second time.
        if (orb && (orb->state == Sprites::STATE_ANTICIPATION || orb->state == Sprites::STATE_ACTIVE))
            lying.push_back(std::move(orb));
    }
    for (const auto& orb : lying) orb->collect(p);
}

void Exp::updateFlying() {
    Float hx = 0, hy = 0;
    if (player && player->hud) {
        hx = player->hud->x;
        hy = player->hud->y;
    }
    // Adding the camera turns the HUD point into a world point, worked out anew each frame so the
    // flight follows a scrolling view. With the HUD at 20, xRange 10 and the camera at 500, the
    // target is 830.
    const Float tx = hx + BAR_X + xRange + Map::cameraLeft;
    const Float ty = hy + BAR_Y + Map::cameraTop;
    const Float angle = Utils::angleBetweenPoints(x, y, tx, ty);
    x -= std::cos(angle) * FLIGHT_SPEED;
    y -= std::sin(angle) * FLIGHT_SPEED;
    // Closer than one step counts as arrival; a further full step could carry the orb past the
    // bar.
    if (Utils::distanceBetweenPoints(x, y, tx, ty) < FLIGHT_SPEED) {
        die();
        PickupEffects::coinGetFlash(*this);
        // A player about to be cleared receives nothing.
        if (player && player->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) player->getExp(1);
    }
}

// Bounces with a tenth of the speed lost, only while hovering outside walls; the free movement in
// a wall and the flight must not be turned back.
void Exp::horizontalCollision(Int, bool) {
    if (state == Sprites::STATE_ACTIVE && !inWall) vx *= -0.9;
}

void Exp::verticalCollision(Int) {
    if (state == Sprites::STATE_ACTIVE && !inWall) vy *= -0.9;
}

void Exp::die() { state = Sprites::STATE_ABOUT_TO_BE_CLEARED; }

void Exp::clear() {
    player = nullptr;
    GameObject::clear();
}
