/*
 * Floats and animates a visible coin, then tests it against the players and after them the remote
 * controls. Both paths end in collect(), which pays the player and ends the coin. A linkage
 * trigger flips visibility and starts a short countdown; its expiry in update() or an earlier
 * collection passes the trigger on. While hidden, the coin runs only its scale springs and the
 * base update.
 */
#include "items/Coin.h"

#include <cmath>

#include "app/Audio.h"
#include "items/PickupEffects.h"
#include "levelobjects/RemoteControl.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Coin::Coin() {
    type = Sprites::COIN;
    fileName = "coin0001";
    editorFrame = 0;
    width = height = 30;
    layer = 5;
    alignment = 48;
    (*properties)["visible[b]"] = "true";
}

void Coin::start() {
    GameObject::start();
    y -= 40;
    frame = Utils::randomInt(FRAMES);
    // A random phase keeps neighbouring coins from bobbing in step.
    bob = Utils::randomFloat(0, 5);
    rotation = 0.01;
    if (PickupEffects::startsHidden(*this)) visible = false;
    if (Map::waterTile(c, r)) layer = 3;
}

void Coin::update() {
    PickupEffects::spring(xScale, xScaleSpeed, 0.1, 0.8);
    PickupEffects::spring(yScale, yScaleSpeed, 0.1, 0.8);
    if (visible) {
        // Once at 0 the timer is no longer counted, and collect() triggers only above 0, so one
        // countdown passes the trigger on once.
        if (timer > 0 && --timer == 0) PickupEffects::triggerLinkages(*this);
        y += std::cos(bob) * 0.5;
        bob += 0.1;
        if (++animTick % 2 == 0) frame = (frame + 1) % FRAMES;
        for (const auto& player : Player::players) {
            if (player && player->canBeHit && Sprites::areColliding(this, player.get())) {
                collect(player);
                return;
            }
        }
        const auto remotes = RemoteControl::remotecontrols;
        for (const auto& remote : remotes) {
            auto* control = dynamic_cast<RemoteControl*>(remote.get());
            // A remote control without a player collects nothing; otherwise the coin goes to that
            // player.
            if (control && control->player && Sprites::areColliding(this, control)) {
                collect(control->player);
                break;
            }
        }
    }
    GameObject::update();
}

void Coin::collect(const std::shared_ptr<GameObject>& collector) {
    // Keeps the coin alive until this method ends, even if other owners release it meanwhile.
    auto self = shared_from_this();
    PickupEffects::collectBurst(*this, "CoinParticle");
    if (auto* player = dynamic_cast<Player*>(collector.get())) player->getCoin(1);
    Audio::playCoinSound();
    die();
    // Collected within the chain's countdown: the next coins appear now.
    if (timer > 0) PickupEffects::triggerLinkages(*this);
}

// This is a toggle, so a second trigger hides the coin again. The countdown then stands still,
// because update() counts only while visible.
void Coin::linkageTrigger(const std::shared_ptr<GameObject>&) {
    visible = !visible;
    xScale = yScale = 0.1;
    timer = 5;
}

void Coin::die() { state = Sprites::STATE_ABOUT_TO_BE_CLEARED; }
