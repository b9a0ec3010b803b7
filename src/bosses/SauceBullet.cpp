#include "bosses/SauceBullet.h"

#include <cmath>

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
    scaleSpeed = ((1 - yScale) * 0.5 + scaleSpeed) * 0.7;
    yScale += scaleSpeed;
    xScale = yScale;

    // No tiles and no gravity: the sauce flies straight through the level.
    x += vx;
    y += vy;

    const auto players = Player::players;
    for (const auto& player : players) {
        if (!player || !player->canBeHit || player->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        if (Sprites::areColliding(this, player.get(), true)) {
            auto self = shared_from_this();
            player->hit(1, Sprites::ATTACK_NORMAL, self, 0);
            die();
            return;
        }
    }

    rotation += 0.05 * std::cos(cos);
    cos += 0.3;
    vx = -SPEED * std::cos(rotation);
    vy = -SPEED * std::sin(rotation);

    if (timer++ >= LIFETIME) die();
}

void SauceBullet::die() { state = Sprites::STATE_ABOUT_TO_BE_CLEARED; }
