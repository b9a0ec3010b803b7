/*
 * Steers a flying enemy that carries a separate Impact object as its blade. In STATE_IDLE, hover
 * looks for a target; in STATE_MOVING, chase follows it until it is lost. A trigger can start the
 * chase directly. After either has moved the body, update turns the axe and carries the blade to
 * the new position, so blade and picture share one angle, axeRotation.
 */
#include "levelobjects/FlyingSwingingAxe.h"

#include <cmath>

#include "effects/Anim.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/SwingingAxe.h"
#include "player/Player.h"
#include "world/Impact.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

FlyingSwingingAxe::FlyingSwingingAxe() {
    type = Sprites::FLYING_SWINGING_AXE;
    fileName = "axeJelly";
    layer = 2;
    rotation = 0.01;
    alignment = 48;
    flags = {8, 7};
    hp = 5;
    canBeHit = true;
    width = 70;
    height = 70;
    damage = 5;
}

void FlyingSwingingAxe::start() {
    GameObject::start();
    y -= 40;
    // The blade is created far outside the play area and stays there until the first update moves
    // it onto the axe.
    impact = SwingingAxe::addBlade(*this, damage, x - 9999, y - 9999);
    if (Tilesheets::game) IMAGE_SCREW = Tilesheets::game->getIndex("axe");
}

// Sprites::nullSprite stands for no target, so it is ruled out along with a null pointer.
bool FlyingSwingingAxe::hasTarget() const { return target && target != Sprites::nullSprite; }

// Acts only when the target has changed sides. The 0.8 squash in yScale lasts one frame, because
// the next update overwrites yScale from xScale.
void FlyingSwingingAxe::turnToTarget() {
    if (x > target->x && facing == 1) {
        xScale = 1.1;
        yScale = 0.8;
        facing = -1;
    } else if (target->x > x && facing == -1) {
        yScale = 0.8;
        facing = 1;
    }
}

void FlyingSwingingAxe::hover() {
    target = Sprites::getTarget(this);
    if (hasTarget()) {
        turnToTarget();
        if (std::abs(x - target->x) < NOTICE_RANGE &&
            Map::canSeePoint(-1, x, y, target->x, target->y - target->height / 2))
            changeState(Sprites::STATE_MOVING);
    }
    // Hovering eases towards target_vx and target_vy but does not set them; they keep the values
    // of the last chase.
    vx += (target_vx - vx) / 10;
    vy += (target_vy - vy) / 10;
    x += vx;
    y += vy + std::cos(bob);
}

void FlyingSwingingAxe::chase() {
    if (!target) {
        changeState(Sprites::STATE_IDLE);
        return;
    }
    // Aims at the top of the target, at a speed of 2. Velocity closes a tenth of the gap each
    // frame, so from rest towards 2 it goes 0.2, 0.38 and so on, which makes turns wide.
    targetAngle = Utils::angleBetweenPoints(target->x, target->y - target->height, x, y);
    target_vx = std::cos(targetAngle) * 2;
    target_vy = std::sin(targetAngle) * 2;
    vx += (target_vx - vx) / 10;
    vy += (target_vy - vy) / 10;
    turnToTarget();
    x += vx;
    // The cosine adds up to 1 pixel a frame; with bob growing by 0.1, that is a swing of about 10
    // pixels each way over some 63 frames.
    y += vy + std::cos(bob);
    // A hunt set off by a trigger outlasts the moments its player cannot be
    // hit (a dodge, a hurt blink): given up then, the axe would drift on out
    // of the level for good, with nothing left to follow.
    if ((!nevergiveup && (Utils::distanceBetweenPoints(x, y, target->x, target->y) > GIVE_UP_RANGE ||
                          !target->canBeHit)) ||
        target->state == Sprites::STATE_ABOUT_TO_BE_CLEARED)
        changeState(Sprites::STATE_IDLE);
}

void FlyingSwingingAxe::update() {
    auto self = shared_from_this();
    scaleSpeed = (scaleSpeed + (1 - xScale) * 0.1) * 0.9;
    xScale = yScale = xScale + scaleSpeed;
    if (state == Sprites::STATE_IDLE) hover();
    else if (state == Sprites::STATE_MOVING) chase();
    if (++animTick % 15 == 0) drip();
    bob += 0.1;
    axeRotation -= speed;
    // Runs after the movement above, so that the blade does not trail a frame behind the body.
    if (impact) SwingingAxe::moveBlade(*impact, x, y + vo, axeRotation);
    if (rotation == 0) rotation = 0.01;
    GameObject::update();
}

void FlyingSwingingAxe::drip() {
    auto drop = std::make_shared<Anim>(Anim::Params{.image = "JellyBombParticle",
                                                    .fade = 0.1,
                                                    .facing = 1,
                                                    .rotation = 0,
                                                    .alpha = 1,
                                                    .layer = layer - 1,
                                                    .weight = 0.2,
                                                    .frames = 0,
                                                    .vx = 0,
                                                    .vy = 0,
                                                    .alignment = 48,
                                                    .destroyOnImpact = false,
                                                    .unused = false,
                                                    .scaleIn = true,
                                                    .scale = 2,
                                                    .frameRate = 1,
                                                    .endCount = 30});
    Sprites::add(drop, true, true, x + Utils::randomFloat(-width / 3.0, width / 3.0), y + height / 3, z);
}

void FlyingSwingingAxe::linkageTrigger(const std::shared_ptr<GameObject>&) {
    if (state != Sprites::STATE_IDLE || Player::players.empty()) return;
    std::shared_ptr<Player> nearest;
    Float best = 0;
    for (const auto& p : Player::players) {
        // Distances are rounded up, so players at 120.2 and 120.9 both count as 121, and the
        // earlier one in the list wins the tie.
        const Float d = std::ceil(Utils::distanceBetweenPoints(x, y, p->x, p->y - p->height / 2));
        if (!nearest || d < best) {
            nearest = p;
            best = d;
        }
    }
    // Nothing in this class resets the flag, so chases begun later by sight are not given up for
    // distance either.
    nevergiveup = true;
    target = nearest;
    changeState(Sprites::STATE_MOVING);
}

void FlyingSwingingAxe::draw(Float r, Float g, Float b) {
    if (Tilesheets::game && IMAGE_SCREW >= 0 && visible)
        Tilesheets::game->draw(IMAGE_SCREW, x - Map::cameraLeft, y - Map::cameraTop + vo, 20, false, 1, axeRotation, 1,
                               1, r, g, b);
    GameObject::draw(r, g, b);
}

void FlyingSwingingAxe::clear() {
    // The blade is an object of its own, so it must be told to go; otherwise it would stay behind
    // where the axe last put it.
    if (impact) impact->changeState(Sprites::STATE_ABOUT_TO_BE_CLEARED);
    impact = nullptr;
    GameObject::clear();
}
