/*
 * Simulates a thrown charge: each update handles the first landing, applies gravity, moves the
 * mine and then tests for contact. That test ignores the landing frame, so a touch in the air sets
 * it off too.
 */
#include "enemies/Mine.h"

#include <cmath>

#include "enemies/CreatureRules.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Explosion.h"
#include "world/Sprites.h"

Mine::Mine(Int teamIn, Float vxIn, Float vyIn) {
    fileName = "Mine0001";
    vx = vxIn;
    vy = vyIn;
    team = teamIn;
    layer = 4;
    width = 30;
    height = 70;
    canBeHit = false;
    facing = vxIn > 0 ? 1 : -1;
    weight = 0.6;
    hasShadow = true;
    vo = 5;
    alignment = 48;
    rotation = 0.01;
    damage = 5;
}

void Mine::update() {
    GameObject::update();
    if (frame == 0 && Sprites::onGround(this)) {
        // Armed once, on the first landing.
        frame = 1;
        xScale = 1.2;
        yScale = 0.8;
        if (Tilesheets::game && image >= 0) frameHeight = Tilesheets::game->getData(image + 1, 3);
    }
    if (frame == 1) {
        CreatureRules::spring(xScale, xScaleSpeed, 0.1, 0.8);
        CreatureRules::spring(yScale, yScaleSpeed, 0.1, 0.8);
        // Computed after both springs so that it uses this update's scales.
        vo = CreatureRules::plantedOffset(*this) - 5;
    }
    vy += weight;
    Sprites::move(this, 1);
    collideWithEnemy();
}

void Mine::collideWithEnemy() {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    auto other = Sprites::collideWithEnemy(this, false, true);
    if (other && other != Sprites::nullSprite) detonate();
}

void Mine::verticalCollision(Int direction) {
    GameObject::verticalCollision(direction);
    // Direction is not checked: a mine thrown at 5 goes on at 2.5 after one contact and 1.25 after
    // the next.
    vx *= 0.5;
}

void Mine::detonate() {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    // Marked before the explosion is added, so a repeated call stops at the guard; the dropper's
    // list also reads this mark.
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    auto explosion =
        std::make_shared<Explosion>(team, 160, static_cast<Int>(std::ceil(damage)), false, false);
    if (Sprites::add(explosion, true, true, x, y, z)) explosion->visible = false;
}
