/*
 * Moves the blob by velocities kept in step with its rotation: the constructor derives them from
 * the angle, and each update grows and moves the blob, tests it against the players, then bends
 * the heading for the next frame. A hit ends the update early, so one blob never strikes two
 * players.
 */
#include "bosses/SauceBullet.h"

#include <cmath>

#include "effects/Anim.h"
#include "player/Player.h"
#include "world/Sprites.h"

SauceBullet::SauceBullet(const std::string& image, Int layer, Float angle) {
    this->layer = layer;
    vx = -SPEED * std::cos(angle);
    vy = -SPEED * std::sin(angle);
    facing = -1;
    fileName = image;
    width = height = 20;
    alignment = 48;
    // A rotation other than 0 places the image by its own anchor point.
    rotation = angle == 0 ? 0.001 : angle;
    xScale = yScale = 0.001;
}

void SauceBullet::update() {
    GameObject::update();
    // A damped spring pulls the scale to 1: from 0.001 it goes to about 0.35, 0.82, then 1.22,
    // overshooting before it settles.
    scaleSpeed = ((1 - yScale) * 0.5 + scaleSpeed) * 0.7;
    yScale += scaleSpeed;
    xScale = yScale;

    // No tiles and no gravity: the sauce flies straight through the level.
    x += vx;
    y += vy;

    // Iterates over a copy, so a hit that changes the player list cannot upset the loop.
    const auto players = Player::players;
    for (const auto& player : players) {
        if (!player || !player->canBeHit || player->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        if (Sprites::areColliding(this, player.get(), true)) {
            auto self = shared_from_this();
            player->hit(1, Sprites::ATTACK_NORMAL, self, 0);
            // The blow shows where it came from: the blob bursts on the player.
            Sprites::add(std::make_shared<Anim>(Anim::Params{.image = "hitSplash0001",
                                                             .rotation = 0.01,
                                                             .layer = FRONT_LAYER,
                                                             .frames = 9,
                                                             .alignment = 48,
                                                             .scaleIn = true,
                                                             .scale = 2,
                                                             .frameRate = 2}),
                         true, false, x, y, player->z);
            die();
            return;
        }
    }

    // The member cos hides the unqualified function name, hence std::cos. Its phase gains 0.3 a
    // frame, about 21 frames per weave.
    rotation += 0.05 * std::cos(cos);
    cos += 0.3;
    vx = -SPEED * std::cos(rotation);
    vy = -SPEED * std::sin(rotation);

    if (layer < FRONT_LAYER && timer >= BEHIND_FRAMES) layer = FRONT_LAYER;
    if (timer++ >= LIFETIME) die();
}

void SauceBullet::die() { state = Sprites::STATE_ABOUT_TO_BE_CLEARED; }
