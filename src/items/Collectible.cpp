/*
 * Supplies the collectible's start position, picture change and farewell, while HeldPickup runs
 * the floating, taking and holding.
 */
#include "items/Collectible.h"

#include "app/Game.h"
#include "items/PickupEffects.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Collectible::Collectible() {
    type = Sprites::COLLECTIBLE;
    fileName = "collectible0001";
    editorFrame = 0;
    width = 50;
    height = 160;
    state = Sprites::STATE_ON;
    alignment = 48;
    rotation = 0.01;
    (*properties)["visible[b]"] = "true";
}

void Collectible::start() {
    GameObject::start();
    bob = Utils::randomFloat(0, 5);
    // HeldPickup::update() acts only in STATE_IDLE and STATE_ACTIVE, so the constructor's STATE_ON
    // has to be left here.
    changeState(Sprites::STATE_IDLE);
    // Not counted until a player takes it.
    timer = HOLD_TIME;
    y -= 40;
    if (PickupEffects::startsHidden(*this)) visible = false;
}

void Collectible::taken() { frame = 1; }

void Collectible::vanish() {
    PickupEffects::triggerLinkages(*this);
    Game::showCupCake();
}
