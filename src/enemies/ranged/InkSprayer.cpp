/*
 * Drives a squid that walks back and forth until it sees a player, then stands and shoots ink.
 * update() springs the scale and hands over to the patrol or the shooting handler, each of which
 * does its own falling and moving. Sight of a player switches to shooting; losing the target or
 * being hit leads back to patrol. draw() adds a separate lower part while patrolling and a turning
 * gun while shooting.
 */
#include "enemies/ranged/InkSprayer.h"

#include <cmath>
#include <string>

#include "app/Game.h"
#include "effects/Anim.h"
#include "enemies/ranged/InkSpray.h"
#include "enemies/ranged/RangedRules.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

InkSprayer::InkSprayer(Int /*variant*/) {
    type = Sprites::INK_SPRAYER;
    fileName = "squid0001";
    layer = 3;
    width = 80;
    height = 80;
    canBeHit = true;
    alignment = 48;
    rotation = 0.001;
    hp = 9;
    weight = 0.7;
    gap_check_vdir = 1;
    flags = {2, 1};
    damage = 2;
}

void InkSprayer::start() {
    GameObject::start();
    changeState(Sprites::STATE_PATROLLING);
    RangedRules::faceByCellFlag(*this);
    y -= height / 2;
    if (const auto& pack = Tilesheets::game) {
        IMAGE_GUN = pack->getIndex("squidShootTop");
        IMAGE_BOTTOM = pack->getIndex("squidBottom");
        bottomFrameHeight = pack->getData(IMAGE_BOTTOM, 3) - 2;
    }
}

void InkSprayer::changeState(Int newState, bool option) {
    // Daze and throw-back go through the base and then turn into patrol at once, so neither lasts
    // beyond this call. A hit thus breaks off shooting, and the squid must see a player again and
    // count up from 0 before its next shot.
    if (newState == Sprites::STATE_DAZED || newState == Sprites::STATE_THROWN_BACK) {
        GameObject::changeState(newState, option);
        changeState(Sprites::STATE_PATROLLING);
        return;
    }
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_PATROLLING) {
        rotation = 0.001;
        gap_check_vdir = 1;
        frame = 0;
        xScale = 0.8;
        yScale = 1.3;
    } else if (newState == Sprites::STATE_ACTIVE) {
        rotation = 0.001;
        // Patrol entry does not set facing, so a squid that stops shooting walks off to the left.
        facing = -1;
        timer = 0;
        vx = 0;
        frame = 1;
        gap_check_vdir = 0;
        xScale = yScale = 1.2;
    }
}

void InkSprayer::update() {
    RangedRules::spring(xScale, xScaleSpeed, 0.8);
    RangedRules::spring(yScale, yScaleSpeed, 0.8);
    if (state == Sprites::STATE_PATROLLING) {
        updatePatrolling();
    } else {
        // With yScale 1.2 this gives 3.8, and right after a shot, at 1.4, it gives -2.4. Patrol
        // works out its own vo instead.
        vo = 31 - yScale * 31 + 10;
        if (state == Sprites::STATE_ACTIVE) updateShooting();
    }
    GameObject::update();
}

void InkSprayer::updatePatrolling() {
    const Int hb = bottomFrameHeight / 2;
    bottomVO = hb - bottomScaleY * hb + 20;
    const Int h = frameHeight / 2;
    const Float base = h - yScale * h - 28;
    vx = facing * 2;
    vy += weight;
    // One cosine drives body and lower part, so they stay in step: at 1 the body is 7 pixels down
    // and the lower part is wide and flat (1.2 by 0.7); at -1 the body is 7 up and the lower part
    // narrow and tall (0.8 by 1.3).
    const Float c = std::cos(bob);
    vo = base + 7 * c;
    bottomScaleX = 1 + 0.2 * c;
    bottomScaleY = 1 - 0.3 * c;
    bob += 0.2;
    rotation += -facing * std::cos(bob) * 0.01;
    Sprites::move(this, 1);
    // Every player in the box is looked at: a second visible one becomes the
    // target and gets a second sign.
    for (const auto& player : Player::players) {
        if (!player || std::abs(player->y - y) >= 80 || std::abs(player->x - x) >= 480) continue;
        if (!Map::canSeePoint(x, y + height / 2, player->x, player->y)) continue;
        target = player;
        RangedRules::exclaim(*this, -(height / 2) - 30);
        changeState(Sprites::STATE_ACTIVE);
    }
}

void InkSprayer::updateShooting() {
    if (!target) {
        changeState(Sprites::STATE_PATROLLING);
        return;
    }
    vy += weight;
    const FloatPoint aim = RangedRules::aimPoint(*target);
    // Points from the target back to the gun. InkSpray flies against this angle, toward the
    // target, while the recoil below uses it unchanged and pushes the squid away.
    gun_rotation = Utils::angleBetweenPoints(x, y - gunHeight, aim.x, aim.y);
    vx *= 0.9;
    if (gun_rotation == 0) gun_rotation = 0.001;
    Sprites::move(this, 1);
    if (RangedRules::countUp(timer, FIRE_AFTER)) {
        Game::shakeScreen(4, 0.1);
        timer = 0;
        Sprites::add(std::make_shared<InkSpray>(10, gun_rotation), true, false, x, y - gunHeight, z);
        xScale = yScale = 1.4;
        // Set after this frame's move, so the recoil shows on the next one, already cut by a
        // tenth: 12 becomes 10.8 for a level shot.
        vx = std::cos(gun_rotation) * 12;
    }
    // Both must hold to give up: a hidden target that is still near, or a far one in plain view,
    // keeps being shot at.
    if (!Map::canSeePoint(x, y + height / 2, target->x, target->y) &&
        Utils::distanceBetweenPoints(x, y, aim.x, aim.y) > GIVE_UP_DISTANCE) {
        changeState(Sprites::STATE_PATROLLING);
    }
}

void InkSprayer::horizontalCollision(Int direction, bool keepMoving) {
    if (state == Sprites::STATE_ACTIVE) {
        // While shooting, a wall throws the recoil back at 80 percent, 10 becoming -8, and the
        // base handling and the turn are skipped.
        vx = -0.8 * vx;
        return;
    }
    GameObject::horizontalCollision(direction, keepMoving);
    // Turning only on the ground keeps a squid that touches a wall in mid-air from reversing; the
    // next patrol update takes vx from facing.
    if (state == Sprites::STATE_PATROLLING && Sprites::onGround(this)) facing = -facing;
}

void InkSprayer::verticalCollision(Int direction) { GameObject::verticalCollision(direction); }

void InkSprayer::draw(Float r, Float g, Float b) {
    const auto& pack = Tilesheets::game;
    if (pack && visible) {
        // These parts are drawn before the base draws the body, so the body covers them where they
        // overlap.
        if (state == Sprites::STATE_PATROLLING && IMAGE_BOTTOM >= 0) {
            pack->draw(IMAGE_BOTTOM, x - 5 * facing - Map::cameraLeft, y + bottomVO + 5 - Map::cameraTop + z, 48,
                       facing <= 0, alpha, 0.001, bottomScaleX, bottomScaleY, red, green, blue);
        } else if (state == Sprites::STATE_ACTIVE && IMAGE_GUN >= 0) {
            pack->draw(IMAGE_GUN, x - Map::cameraLeft, y - gunHeight - Map::cameraTop + z, alignment, false, alpha,
                       gun_rotation, xScale, yScale, red, green, blue);
        }
    }
    GameObject::draw(r, g, b);
}

void InkSprayer::die() {
    GameObject::die();
    for (Int i = 1; i <= 8; ++i) {
        auto piece = std::make_shared<Anim>(Anim::Params{.image = "playerParticles000" + std::to_string(i),
                                                         .fade = 0.02,
                                                         .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                         .alpha = 1,
                                                         .layer = layer,
                                                         .weight = 0.8});
        RangedRules::throwDebris(piece, 5, x, y, z);
    }
}
