/*
 * Steers a homing ball through two flights, toward a player while idle and toward the boss once
 * knocked back. Each update advances the size spring, lets the method for the current state set
 * the velocity and handle contact, then moves the ball. Both ways of returning it, a strike or a
 * touch on an attacking player, go through knockBack, whose changeState swaps the target.
 */
#include "bosses/Boss_wastelands_toxicball.h"

#include <cmath>

#include "app/Game.h"
#include "bosses/Boss_wastelands.h"
#include "player/Player.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Boss_wastelands_toxicball::Boss_wastelands_toxicball() {
    fileName = "Barrel0001";
    width = 120;
    height = 120;
    damage = 5;
    canBeHit = true;
    team = Sprites::TEAM_KILL_ALL;
    layer = 5;
    numXP = 0;
    alignment = 48;
    rotation = 0.0001;
}

void Boss_wastelands_toxicball::start() {
    GameObject::start();
    xScale = yScale = 0.001;
    target = Sprites::getTarget(this, 10000);
}

void Boss_wastelands_toxicball::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_ON) target = Boss_wastelands::getInstance();
}

void Boss_wastelands_toxicball::knockBack() {
    changeState(Sprites::STATE_ON);
    xScale = yScale = 3;
    Game::shakeScreen(6, 0.1);
    Game::flashScreen(2, 0.1, 0.8);
}

bool Boss_wastelands_toxicball::hit(Float, Int, std::shared_ptr<GameObject>, Int) {
    // The blow's damage plays no part, and a strike that comes too early leaves the ball on its
    // course.
    if (state == Sprites::STATE_IDLE && timer >= KNOCK_BACK_FROM) knockBack();
    return true;
}

void Boss_wastelands_toxicball::verticalCollision(Int) { die(); }
void Boss_wastelands_toxicball::horizontalCollision(Int, bool) { die(); }

void Boss_wastelands_toxicball::update() {
    GameObject::update();
    // From 0.001 the first step is (0 + 0.999 * 0.2) * 0.7, about 0.14; after a knock back the
    // same spring brings the size down from 3 toward 1.
    scaleSpeed = (scaleSpeed + (1 - xScale) * 0.2) * 0.7;
    xScale += scaleSpeed;
    yScale = xScale;
    if (state == Sprites::STATE_IDLE) {
        updateAtPlayer();
    } else if (state == Sprites::STATE_ON) {
        updateAtBoss();
    }
    Sprites::move(this);
}

void Boss_wastelands_toxicball::updateAtPlayer() {
    timer += 1;
    if (!target) target = Sprites::nullSprite;
    if (target) {
        const Float a = Utils::angleBetweenPoints(target->x, std::floor(target->y - target->height / 2.0), x, y);
        vx = SPEED * std::cos(a);
        vy = SPEED * std::sin(a);
    }
    auto touched = Sprites::collideWithEnemy(this);
    if (!touched || touched == Sprites::nullSprite) return;
    auto player = std::dynamic_pointer_cast<Player>(touched);
    // This route has no minimum flight time, unlike hit.
    if (player && player->state == Sprites::STATE_ATTACKING) {
        knockBack();
        return;
    }
    touched->hit(damage, 2, shared_from_this());
    die();
}

void Boss_wastelands_toxicball::updateAtBoss() {
    // Without a boss there is nothing to fly back at.
    if (!target) {
        die();
        return;
    }
    const Float tx = target->x;
    const Float ty = target->y - target->height;
    const Float a = Utils::angleBetweenPoints(tx, ty, x, y);
    vx = RETURN_SPEED * std::cos(a);
    vy = RETURN_SPEED * std::sin(a);
    // A step of 10 is shorter than this radius of 30, so the ball doesn't jump past the point it
    // aims at.
    if (Utils::distanceBetweenPoints(x, y, tx, ty) >= 30) return;
    Game::shakeScreen(8, 0.1);
    Game::flashScreen(2, 0.1, 0.8);
    auto boss = target;
    boss->changeState(Sprites::STATE_VULNERABLE);
    die();
}
