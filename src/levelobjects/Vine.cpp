/*
 * Runs a swinging rope whose angle follows a cosine and whose length follows a damped spring. Each
 * update works out angle and length, places the handle from them, and only then looks for a player
 * to catch, so the probes follow this frame's rope. The handle made in start is kept in target,
 * which draw also needs to place the rope image.
 */
#include "levelobjects/Vine.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/Game.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/Traversal.h"
#include "levelobjects/VineGrab.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Vine::Vine() {
    type = Sprites::VINE;
    fileName = "VineBase";
    alignment = 48;
    rotation = 0.001;
}

void Vine::start() {
    GameObject::start();
    auto self = std::static_pointer_cast<Vine>(shared_from_this());
    target = Sprites::add(std::make_shared<VineGrab>(self), true, true, x, y, z);
    IMAGE_JOINT = Tilesheets::game ? Tilesheets::game->getIndex("Vine") : -1;
    bob = Utils::randomInt(5);
}

void Vine::update() {
    y += std::cos(bob);
    bob += 0.1;
    // The cosine takes the angle from pi (left) through pi/2 (down) to 0 (right) and back; at 0.04
    // a step a full swing lasts about 157 updates.
    angle = vineRotation = Utils::DEGREES_90 + Utils::DEGREES_90 * std::cos(swing);
    swing += swingSpeed;
    distSpeed += (REST_LENGTH - dist) * 0.1;
    // The clamp comes before the damping, so the length changes by at most 13.5 px an update: from
    // length 0 the pull of 24 is cut to 15, then damped to 13.5.
    distSpeed = std::clamp(distSpeed, -15.0, 15.0);
    distSpeed *= 0.9;
    dist += distSpeed;
    // Without a handle (a full object table) the vine swings but catches
    // nobody.
    if (!target) return;
    prevPosition = {target->x, target->y};
    target->x = x + std::cos(angle) * dist;
    target->y = y + std::sin(angle) * dist;
    target->rotation = Utils::angleBetweenPoints(x, y, target->x, target->y) - Utils::DEGREES_90;
    if (catchPlayers()) return;
    Traversal::fallingSpark(*this, layer, x - 20, y + 10);
    Traversal::fallingSpark(*this, layer, x + 30, y + 10);
    GameObject::update();
}

bool Vine::catchPlayers() {
    // A caught player's state change may change the list.
    const auto players = Player::players;
    for (const auto& p : players) {
        if (!p || p->vineDelay > 0 || !p->canBeHit || p->state == Sprites::STATE_VINE || p->vine.get() == this)
            continue;
        targetPoint = {x, y};
        step_x = std::cos(angle) * 4;
        step_y = std::sin(angle) * 4;
        // Probes lie 4 px apart from the anchor outward: at the rest length 270 * 0.25 gives 67.5,
        // so 68 probes reach 272 px.
        const Int steps = toInt(std::ceil((dist + REACH) * 0.25));
        for (Int i = 0; i < steps; ++i) {
            targetPoint.x += step_x;
            targetPoint.y += step_y;
            // The point counts only when the player is the first hittable
            // object there.
            auto first = Sprites::pointCollideWithSprite(targetPoint.x, targetPoint.y, -999);
            if (first != p || p->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
            // The rope takes the distance to the caught player as its length; later updates spring
            // it back towards rest.
            dist = Utils::distanceBetweenPoints(x, y, p->x, p->y);
            Game::sleep = 1;
            p->vine = std::static_pointer_cast<Vine>(shared_from_this());
            p->changeState(Sprites::STATE_VINE);
            return true;
        }
    }
    return false;
}

void Vine::draw(Float r, Float g, Float b) {
    const auto& pack = Tilesheets::game;
    if (visible && pack && IMAGE_JOINT >= 0 && target) {
        // The image is centred halfway between anchor and handle and stretched by dist / 40, which
        // is 6 at 240 px.
        pack->draw(IMAGE_JOINT, (x + target->x) / 2 - Map::cameraLeft, (y + target->y) / 2 - Map::cameraTop + z,
                   alignment, facing <= 0, alpha, vineRotation, dist / 40, 1, red, green, blue);
    }
    GameObject::draw(r, g, b);
}
