/*
 * Moves a small projectile by its own velocity and gravity until it strikes an enemy. update first
 * springs the scale towards 1, then, while state is 0, moves the rocket and, once armed, looks for
 * an enemy to hit. The collision handlers turn or bounce it and set the scale to 1.2, which the
 * spring then settles.
 */
#include "player/TurtleRocket.h"

#include "items/PlayerProfile.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {
// Updates during which the rocket passes through enemies.
constexpr Int ARMING_UPDATES = 30;
}  // namespace

TurtleRocket::TurtleRocket(Int team, Int facing) {
    fileName = "ElectricPulse";
    alignment = 48;
    rotation = 0.0001;
    this->facing = facing;
    this->team = team;
    layer = 5;
    gap_check_vdir = 1;
    width = 30;
    height = 30;
}

void TurtleRocket::start() {
    GameObject::start();
    xScale = yScale = 0.001;
    vx = 8.0 * facing;
    vy = -12;
    weight = 0.6;
}

void TurtleRocket::update() {
    GameObject::update();
    scaleSpeed = (scaleSpeed + (1 - xScale) * 0.1) * 0.8;
    yScale += scaleSpeed;
    xScale = yScale;
    if (state != 0) return;
    if (!Sprites::onGround(this, 1)) vy += weight;
    Sprites::move(this);
    ++timer;
    if (timer > ARMING_UPDATES) {
        auto enemy = Sprites::collideWithEnemy(this, false);
        if (enemy && enemy != Sprites::nullSprite) {
            enemy->hit(PlayerProfile::BLACKSMITH_TURTLE_DAMAGE, Sprites::ATTACK_NO_REACTION, shared_from_this());
            die();
        }
    }
}

void TurtleRocket::horizontalCollision(Int, bool keepMoving) {
    if (keepMoving && !Sprites::onGround(this)) return;
    xScale = yScale = 1.2;
    vx = -vx;
    facing = -facing;
}

void TurtleRocket::verticalCollision(Int) {
    if (inWater) {
        vy = -0.5 * vy;
    } else {
        if (Map::solid(Map::xToColumn(x), Map::yToRow(y) - 1)) vy = -5.0 * (vy > 0 ? 1 : (vy < 0 ? -1 : 0));
        else vy = -0.5 * vy;
        // Weak rebounds end here: landing at 10 leaves -5, but landing at 5 gives -2.5 and stops.
        // The downward rebound from a ceiling is zeroed too.
        if (vy > -3) vy = 0;
    }
    rotation = 0.01;
    xScale = yScale = 1.2;
}
