/*
 * Runs a floating bomb through three states: it hovers until it sees a target, chases it slowly,
 * and once lit burns down a fuse and explodes. A touch while hovering or chasing, or a hit in
 * either state, lights it; a linkage starts the chase from hovering. The update runs the scale
 * springs first, then the state's work, then the base update. All explosions go through die, whose
 * state change also makes later hits and deaths do nothing.
 */
#include "enemies/FlyingJellyBomb.h"

#include <cmath>

#include "app/Audio.h"
#include "enemies/CreatureRules.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "player/Player.h"
#include "world/Explosion.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

FlyingJellyBomb::FlyingJellyBomb() {
    type = Sprites::FLYING_JELLY_BOMB;
    fileName = "FlyingJellyBomb";
    width = 70;
    height = 70;
    rotation = 0.01;
    canBeHit = true;
    weight = 0.5;
    layer = 5;
    alignment = 48;
}

void FlyingJellyBomb::start() {
    GameObject::start();
    // Saved after the base start, as burn switches back to this image when the tint is shown.
    normalImage = image;
    if (Tilesheets::game) tintImage = Tilesheets::game->getIndex("FlyingJellyBombYellow");
}

void FlyingJellyBomb::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    rotation = 0.01;
    if (newState == Sprites::STATE_IDLE) {
        target_vx = target_vy = 0;
        xScale = 0.8;
        yScale = 1.2;
    } else if (newState == Sprites::STATE_MOVING) {
        xScale = 0.8;
        yScale = 1.2;
    } else if (newState == Sprites::STATE_ACTIVE) {
        // A private team, so its explosion hurts players and enemies alike.
        team = -2 - Utils::randomInt(999);
        timer = FUSE;
        // Entering this state stops the bomb, so hit must set its batting speed after the change
        // of state.
        vx = vy = vz = 0;
    }
}

void FlyingJellyBomb::update() {
    CreatureRules::spring(xScale, xScaleSpeed, 0.1, 0.9);
    CreatureRules::spring(yScale, yScaleSpeed, 0.1, 0.9);
    if (state == Sprites::STATE_IDLE)
        hover();
    else if (state == Sprites::STATE_MOVING)
        chase();
    else if (state == Sprites::STATE_ACTIVE)
        burn();
    if (++animTick % 10 == 0) drip();
    // The bob adds cos(bob) to y each frame while hovering or chasing; at 0.1 a frame one swing
    // takes about 63 frames and spans about 20 pixels.
    bob += 0.1;
    // The easing of rotation from vy can give exactly 0, which is replaced before the base update
    // runs.
    if (rotation == 0) rotation = 0.01;
    GameObject::update();
}

// Needs a target, which both callers check first. At equal x the facing stays, so the bomb doesn't
// flip while straight above or below.
void FlyingJellyBomb::turn() {
    if (x > target->x && facing == 1) {
        xScale = 1.1;
        yScale = 0.8;
        facing = -1;
    } else if (target->x > x && facing == -1) {
        yScale = 0.8;
        facing = 1;
    }
}

void FlyingJellyBomb::hover() {
    target = Sprites::getTarget(this);
    if (target && target != Sprites::nullSprite) {
        turn();
        // The 400 is horizontal distance alone, while the line of sight runs to the target's
        // mid-height. Chasing is given up on the straight distance, past 500.
        if (std::abs(x - target->x) < 400 &&
            Map::canSeePoint(x, y, target->x, target->y - target->height / 2))
            changeState(Sprites::STATE_MOVING);
        auto touched = Sprites::collideWithEnemy(this);
        // Tested after the sighting, so a bomb that sees and touches in one frame ends up lit
        // rather than chasing.
        if (touched && touched != Sprites::nullSprite) changeState(Sprites::STATE_ACTIVE);
    }
    vx += (target_vx - vx) / 10;
    vy += (target_vy - vy) / 10;
    rotation = facing * vy / 5;
    x += vx;
    y += vy + std::cos(bob);
}

void FlyingJellyBomb::chase() {
    if (!target) {
        changeState(Sprites::STATE_IDLE);
        return;
    }
    const Float a = Utils::angleBetweenPoints(target->x, target->y - target->height / 2, x, y);
    target_vx = 2 * std::cos(a);
    target_vy = 2 * std::sin(a);
    // A tenth of the gap is closed each frame: from rest towards 2, the speed goes 0.2, then 0.38.
    vx += (target_vx - vx) / 10;
    vy += (target_vy - vy) / 10;
    turn();
    x += vx;
    y += vy + std::cos(bob);
    rotation = facing * vy / 5;
    spark();
    const bool tooFar = !nevergiveup && Utils::distanceBetweenPoints(x, y, target->x, target->y) > 500;
    // A linked bomb ignores the distance, but an unusable or unhittable target still sends it back
    // to hovering.
    if (tooFar || !CreatureRules::usable(target) || !target->canBeHit) changeState(Sprites::STATE_IDLE);
    auto touched = Sprites::collideWithEnemy(this);
    if (touched && touched != Sprites::nullSprite) changeState(Sprites::STATE_ACTIVE);
}

void FlyingJellyBomb::burn() {
    // The test sees the value before the decrement: at 2 the bomb burns on with 1 left, at 1 it
    // explodes in this call.
    if (timer-- <= 1) {
        die();
        return;
    }
    if (timer % 5 == 0) image = image == tintImage ? normalImage : tintImage;
    rotation += rotationSpeed;
    spark();
    x += vx;
    y += vy;
    // A lit bomb explodes on enemies, not on players.
    auto touched = Sprites::collideWithEnemy(this);
    if (touched && touched != Sprites::nullSprite && touched->team == Sprites::TEAM_ENEMIES) die();
}

void FlyingJellyBomb::spark() {
    const Float theta = facing * Utils::DEGREES_90 + rotation;
    Anim::Params params{.image = "BombSparkParticle",
                        .fade = 0,
                        .facing = 1,
                        .rotation = 0,
                        .alpha = 1,
                        .layer = layer + 1,
                        .weight = 0,
                        .frames = 14};
    params.vx = Utils::randomFloat(-5, 5);
    params.vy = Utils::randomFloat(-5, 5);
    params.alignment = 48;
    params.scaleIn = true;
    params.scale = 2.0;
    // The spark sits 53 scaled pixels from the bomb's position, turned with its rotation. The two
    // facing factors cancel vertically, so unrotated it lies 53 * yScale below for either facing.
    params.frameRate = 1;
    CreatureRules::particle(params, x + std::cos(theta) * 53 * xScale * facing + (facing == 1 ? 2 : 5),
                           y + std::sin(theta) * 53 * yScale * facing, z, true);
}

void FlyingJellyBomb::drip() {
    Anim::Params params{.image = "JellyBombParticle", .fade = 0.1, .layer = 4, .weight = 0.2};
    params.alignment = 48;
    params.scaleIn = true;
    params.scale = 2.0;
    params.endCount = 30;
    // With a width and height of 70, drops start up to 23.3 pixels to either side and 23.3 below.
    CreatureRules::particle(params, x + Utils::randomFloat(-width / 3.0, width / 3.0), y + height / 3.0, z,
                           true);
}

bool FlyingJellyBomb::hit(Float, Int, std::shared_ptr<GameObject> attacker, Int) {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return false;
    // Throws std::bad_weak_ptr unless a shared_ptr owns the bomb. Without an attacker the bomb
    // stands in for it, so nothing counts as beyond and the plain toss below is used.
    auto self = shared_from_this();
    const std::shared_ptr<GameObject> by = attacker ? std::move(attacker) : self;
    Audio::playHitSound();
    // A hit on a lit bomb does not restart its fuse.
    if (state != Sprites::STATE_ACTIVE) changeState(Sprites::STATE_ACTIVE);
    vx = vy = -1;
    // Batted at the first object of another team beyond it, within range.
    bool aimed = false;
    for (const auto& other : Sprites::spriteCanBeHit) {
        if (!other || other.get() == this || other->team == by->team) continue;
        // With the attacker at 100 and the bomb at 150, an object at 300 qualifies and one at 120
        // does not. List order decides between several, not distance.
        const bool beyond = (by->x < x && x < other->x) || (other->x < x && x < by->x);
        if (!beyond) continue;
        const Float cy = other->y - other->height / 2.0;
        if (Utils::distanceBetweenPoints(x, y, other->x, cy) >= AIM_RANGE) continue;
        const Float a = Utils::angleBetweenPoints(other->x, cy, x, y);
        vx = BAT_SPEED * std::cos(a);
        vy = BAT_SPEED * std::sin(a);
        aimed = true;
        break;
    }
    if (!aimed) {
        vy = -10;
        // Tossed away from the attacker; at equal x, or with no attacker, it goes left.
        vx = x > by->x ? 7 : -7;
    }
    xScale = yScale = 0.5;
    // Used by burn, which adds it to the rotation each frame.
    rotationSpeed = -facing * 0.3;
    return true;
}

void FlyingJellyBomb::die() {
    // A fuse and an enemy touch in one frame explode it once.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    // Set before the linkages fire and the explosion is added, so a call back into die or hit from
    // either returns at once.
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    CreatureRules::fireLinkages(*this, nullptr);
    // The explosion takes the bomb's current team, which for a lit bomb is the private one.
    Sprites::add(std::make_shared<Explosion>(team, 240, 10, false, false), true, true, x, y - height / 2.0,
                 z);
    GameObject::die();
}

void FlyingJellyBomb::linkageTrigger(const std::shared_ptr<GameObject>&) {
    if (state != Sprites::STATE_IDLE || Player::players.empty()) return;
    std::shared_ptr<Player> nearest;
    Float best = 9999999;
    for (const auto& p : Player::players) {
        if (!p) continue;
        // Rounding up makes near ties equal: 120.9 and 120.2 both count as 121, and the player
        // listed first is kept.
        const Float d = std::ceil(Utils::distanceBetweenPoints(x, y, p->x, p->y - p->height / 2.0));
        if (!nearest || d < best) {
            nearest = p;
            best = d;
        }
    }
    if (!nearest) return;
    nevergiveup = true;
    target = nearest;
    changeState(Sprites::STATE_MOVING);
}
