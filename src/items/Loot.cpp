/*
 * Runs a coin or small coin bag that pops up, bounces, comes to rest and waits to be collected.
 * Each update applies the scale springs and gravity, moves the loot, then tests players and remote
 * controls once a countdown has run out. Collision callbacks handle the bounces and set atRest,
 * which stops the spin. A touch leads through collected, which pays the player, plays the effects
 * and marks the loot for clearing.
 */
#include "items/Loot.h"

#include "app/Audio.h"
#include "items/ChestEnemyCoin.h"
#include "items/PickupEffects.h"
#include "levelobjects/RemoteControl.h"
#include "player/Player.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Loot::Loot(Int type) {
    lootType = type == -1 ? Utils::randomInt(TOTAL_LOOT) : type;
    if (lootType == LOOT_COIN) {
        fileName = "coinLoot";
        width = height = 26;
    } else if (lootType == LOOT_SMALL_COIN_BAG) {
        fileName = "loot0001";
        width = 28;
        height = 34;
    }
    alignment = 48;
    layer = 4;
    weight = 0.5;
    canSplash = true;
    canBubble = true;
}

void Loot::start() {
    GameObject::start();
    vx = Utils::randomFloat(-2.5, 2.5);
    vy = -13 - Utils::randomInt(5);
    rotation = 0.01;
    timer = 30;
    xScale = yScale = 2;
}

void Loot::update() {
    PickupEffects::spring(xScale, xScaleSpeed, 0.1, 0.8);
    PickupEffects::spring(yScale, yScaleSpeed, 0.1, 0.8);
    vy += weight;
    Sprites::move(this, 1);
    if (!atRest) {
        rotation += vx / 10;
        if (rotation == 0) rotation = 0.01;
    }
    // The countdown falls twice a frame: players are tested after the first
    // step, remote controls after the second.
    if (timer-- <= 1) {
        for (const auto& player : Player::players) {
            if (player && player->canBeHit && Sprites::areColliding(this, player.get())) {
                collected(player);
                return;
            }
        }
    }
    if (timer-- <= 1) {
        // Looping over a copy keeps the entries in place while collected runs.
        const auto remotes = RemoteControl::remotecontrols;
        for (const auto& remote : remotes) {
            if (!remote || remote->state == Sprites::STATE_DAZED || !Sprites::areColliding(this, remote.get()))
                continue;
            auto* control = dynamic_cast<RemoteControl*>(remote.get());
            // The coins go to the player behind the remote control. With a null collector the loot
            // still vanishes with its effects but pays nothing.
            collected(control ? std::static_pointer_cast<GameObject>(control->player) : nullptr);
            return;
        }
    }
}

void Loot::collected(const std::shared_ptr<GameObject>& collector) {
    // Holds a reference so the loot outlives the calls below; it must already be owned by a
    // shared_ptr.
    auto self = shared_from_this();
    collectMe(collector);
    PickupEffects::collectBurst(*this, "CoinParticle");
    Audio::playCoinSound();
    die();
}

void Loot::collectMe(const std::shared_ptr<GameObject>& collector) {
    auto* player = dynamic_cast<Player*>(collector.get());
    if (!player) return;
    if (lootType == LOOT_COIN) {
        player->getCoin(1);
    } else if (lootType == LOOT_SMALL_COIN_BAG) {
        player->getCoin(3);
        // The three coins are added at the loot's place besides the three just credited.
        for (Int i = 0; i < 3; ++i) Sprites::add(std::make_shared<ChestEnemyCoin>(collector), true, true, x, y, z);
    }
}

void Loot::horizontalCollision(Int, bool) { vx *= -0.9; }

void Loot::verticalCollision(Int direction) {
    // Faster falls bounce at half speed, 8 becoming -4. Slower contacts brake vx by 0.6 each time,
    // and the first one squashes the loot and sets a bag upright.
    if (vy > 1.7) {
        vy *= -0.5;
        return;
    }
    vx *= 0.6;
    if (!atRest) {
        if (lootType != LOOT_COIN) rotation = 0.01;
        atRest = true;
        xScale = yScale = 0.8;
    }
    GameObject::verticalCollision(direction);
}

void Loot::die() { state = Sprites::STATE_ABOUT_TO_BE_CLEARED; }
