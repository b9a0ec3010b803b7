/*
 * Runs a three-state machine of rest, hop and lit fuse. update() springs the body's scale and
 * passes the frame to wait(), hop() or burn(), which apply the weight and move the body
 * themselves, while changeState() sets the timer and velocities of the state entered. Landing
 * turns a hop back into rest, contact or hit() lights the fuse, and die() adds an explosion that
 * carries the bomb's current team.
 */
#include "levelobjects/JellyBomb.h"

#include <cmath>

#include "app/Audio.h"
#include "app/Sounds.h"
#include "enemies/CreatureRules.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/Traversal.h"
#include "world/Explosion.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

JellyBomb::JellyBomb() {
    type = Sprites::JELLY_BOMB;
    fileName = "jellybomb";
    layer = 3;
    width = 70;
    height = 70;
    alignment = 48;
    canBeHit = true;
    weight = 0.5;
    flags = {1, 2};
}

void JellyBomb::start() {
    GameObject::start();
    normalImage = image;
    if (Tilesheets::game) tintImage = Tilesheets::game->getIndex("jellybombYellow");
    const Int flag = Traversal::cellFlag(*this);
    facing = flag == 1 ? -1 : 1;
}

void JellyBomb::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    rotation = 0.01;
    if (newState == Sprites::STATE_IDLE) {
        timer = REST;
        vx = 0;
    } else if (newState == Sprites::STATE_MOVING) {
        Audio::playSound(Sounds::jelly);
        xScale = 0.8;
        yScale = 1.2;
        // wait() and hop() add the weight of 0.5 per step, so an upward speed of 11 is used up
        // after 22 steps if nothing is struck on the way.
        vy = -11;
        vx = facing * 2.5;
    } else if (newState == Sprites::STATE_ACTIVE) {
        // A private team: every other object, lit bombs included, is another team.
        team = -2 - Utils::randomInt(999);
        timer = FUSE;
        vz = vy = vx = 0;
    }
}

void JellyBomb::update() {
    CreatureRules::spring(xScale, xScaleSpeed, 0.1, 0.9);
    CreatureRules::spring(yScale, yScaleSpeed, 0.1, 0.9);
    vo = CreatureRules::plantedOffset(*this);
    if (state == Sprites::STATE_IDLE) {
        // A resting frame ends here, with no weight, movement or check for having fallen below the
        // level.
        if (wait()) return;
    } else if (state == Sprites::STATE_MOVING) {
        hop();
    } else if (state == Sprites::STATE_ACTIVE) {
        burn();
    }
    // The tilt in hop() comes out as exactly 0 when vy is 0 at the top of the arc, so it is nudged
    // off zero here.
    if (rotation == 0) rotation = 0.01;
    if (state != Sprites::STATE_ABOUT_TO_BE_CLEARED && y + z > Map::cameraLimitY)
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}

bool JellyBomb::wait() {
    // With timer at 10, nine calls return true and the tenth goes on. The count then stays below
    // 2, so the search for a target repeats each frame until a state change.
    if (timer-- > 1) return true;
    target = Sprites::getTarget(this);
    if (target && target != Sprites::nullSprite) {
        facing = x > target->x ? -1 : 1;
        if (std::abs(x - target->x) < 400 && std::abs(y - target->y) < 160)
            changeState(Sprites::STATE_MOVING);
        // Tested after the hop is chosen, so a touch wins: lighting the fuse zeroes the velocities
        // the hop has just set.
        auto touched = Sprites::collideWithEnemy(this);
        if (touched && touched != Sprites::nullSprite) changeState(Sprites::STATE_ACTIVE);
    }
    vy += weight;
    Sprites::move(this, 1);
    return false;
}

void JellyBomb::hop() {
    auto touched = Sprites::collideWithEnemy(this);
    if (touched && touched != Sprites::nullSprite) changeState(Sprites::STATE_ACTIVE);
    vy += weight;
    Sprites::move(this, 1);
    rotation = facing * vy / 25;
}

void JellyBomb::burn() {
    if (timer-- <= 1) {
        die();
        return;
    }
    // The timer has already dropped this frame, so a fuse of 45 swaps the picture at 40, 35 and so
    // on down to 5, eight times in all.
    if (timer % 5 == 0) image = image == tintImage ? normalImage : tintImage;
    vy += weight;
    rotation += rotationSpeed;
    Sprites::move(this, 1);
    auto touched = Sprites::collideWithEnemy(this);
    // Touching some other team does not set it off early; only TEAM_ENEMIES does.
    if (touched && touched != Sprites::nullSprite && touched->team == Sprites::TEAM_ENEMIES) die();
}

void JellyBomb::horizontalCollision(Int, bool) {
    vx *= -0.8;
}

void JellyBomb::verticalCollision(Int direction) {
    // A lit bomb lands without squashing and stays lit.
    if (direction == 1 && state == Sprites::STATE_MOVING) {
        xScale = 1.5;
        yScale = 0.5;
        changeState(Sprites::STATE_IDLE);
    }
    GameObject::verticalCollision(direction);
}

bool JellyBomb::hit(Float, Int, std::shared_ptr<GameObject> attacker, Int) {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return false;
    auto self = shared_from_this();
    const std::shared_ptr<GameObject> by = attacker ? std::move(attacker) : self;
    Audio::playHitSound();
    Audio::playSound(Sounds::jelly);
    // A bomb already lit is knocked about again but keeps its remaining fuse. The change must come
    // before the velocities below, because entering the active state zeroes them.
    if (state != Sprites::STATE_ACTIVE) changeState(Sprites::STATE_ACTIVE);
    vy = -12;
    // Without an attacker the bomb is compared with itself, the test is false and it flies left.
    vx = x > by->x ? 7 : -7;
    xScale = yScale = 0.5;
    rotationSpeed = -facing * 0.3;
    return true;
}

void JellyBomb::die() {
    // A fuse and an enemy touch in one frame explode it once.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    Sprites::add(std::make_shared<Explosion>(team, 240, 10, false, false), true, true, x, y - height / 2.0,
                 z);
    GameObject::die();
}
