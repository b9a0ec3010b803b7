/*
 * Holds a block still until the map cell beneath it stops being solid, then lets it fall under its
 * own gravity and strike what it touches. The dropped flag divides the two phases: before it,
 * update returns early, so neither movement nor kill runs. Landing effects come from
 * verticalCollision. Live blocks sit in a shared static list that start fills and clear empties
 * one by one.
 */
#include "levelobjects/DeathBlock.h"

#include <algorithm>

#include "app/Game.h"
#include "effects/Anim.h"
#include "levelobjects/BreakBlock.h"
#include "levelobjects/RemoteControl.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"

std::vector<std::shared_ptr<DeathBlock>> DeathBlock::deathblocks;

namespace {
const bool registeredDeathBlock = LevelStatics::add([] { DeathBlock::deathblocks.clear(); });
// A fall faster than this is a landing; slower contacts are the block resting.
constexpr Float LANDING_SPEED = 3;
}  // namespace

DeathBlock::DeathBlock() {
    type = Sprites::DEATH_BLOCK;
    fileName = "deathBlock";
    layer = 4;
    width = 70;
    height = 70;
    alignment = 48;
    rotation = 0.01;
    team = Sprites::TEAM_KILL_ALL;
}

void DeathBlock::start() {
    GameObject::start();
    y -= height / 2;
    deathblocks.push_back(std::static_pointer_cast<DeathBlock>(shared_from_this()));
}

void DeathBlock::update() {
    auto self = shared_from_this();
    if (!dropped) {
        if (Map::solid(Map::xToColumn(x), Map::yToRow(y) + 1)) return;
        dropped = true;
    }
    // Gravity is added even when the block lies on the ground. From rest, vy first passes 3 on the
    // seventh frame of free fall (3.5), so a resting block leaves no after-images.
    vy += 0.5;
    if (vy > LANDING_SPEED) {
        auto shadow = std::make_shared<Anim>(Anim::Params{.image = "pouncer0001",
                                                          .fade = 0.1,
                                                          .facing = facing,
                                                          .rotation = rotation,
                                                          .alpha = 0.4,
                                                          .layer = layer - 1,
                                                          .weight = 0,
                                                          .frames = 0,
                                                          .vx = 0,
                                                          .vy = 0,
                                                          .alignment = 48});
        Sprites::add(shadow, true, false, x, y, z);
    }
    Sprites::move(this);
    kill();
}

void DeathBlock::kill() {
    Sprites::forEachAsCopied(
        Sprites::spriteCanBeHit,
        [this](const std::shared_ptr<GameObject>& o) {
            return o && o->canBeHit && o->state != Sprites::STATE_ABOUT_TO_BE_CLEARED &&
                   Sprites::areColliding(o.get(), this);
        },
        [this](const std::shared_ptr<GameObject>& o) {
            o->hit(-1, Sprites::ATTACK_KNOCK_BACK, shared_from_this());
            return false;
        });
    // The loop walks a copy, so a state change that alters the shared list cannot invalidate the
    // iteration.
    const auto bees = RemoteControl::remotecontrols;
    for (const auto& bee : bees) {
        if (bee && bee->state != Sprites::STATE_DAZED && Sprites::areColliding(bee.get(), this))
            bee->changeState(Sprites::STATE_DAZED);
    }
}

void DeathBlock::verticalCollision(Int direction) {
    // The speed is tested before the base handler runs, so it is still the speed of impact. Flash
    // and pieces need the block on screen; the shake does not.
    if (vy > LANDING_SPEED) {
        if (Sprites::onScreen(this) == Sprites::ON_SCREEN) {
            Game::flashScreen(0, 0.05, 0.5);
            BreakBlock::throwPieces(*this, {.layer = 5, .yOffset = height * 0.8, .ySpread = 0, .sideways = 8,
                                            .lift = 15, .liftRange = 12});
        }
        Game::shakeScreen(5, 0.1);
    }
    GameObject::verticalCollision(direction);
}

void DeathBlock::clear() {
    // The list entry is an owning reference. Left in place, it would keep a cleared block alive
    // and still visible to readers of the list.
    auto it = std::find_if(deathblocks.begin(), deathblocks.end(), [this](const auto& d) { return d.get() == this; });
    if (it != deathblocks.end()) deathblocks.erase(it);
    GameObject::clear();
}
