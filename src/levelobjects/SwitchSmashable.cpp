/*
 * Keeps a breakable block's map tile and canBeHit in step with its visibility. A block that starts
 * visible writes its tile at once, while a hidden one waits for linkageTrigger to do so. Breaking
 * runs through die, which opens the cell, relays to the linkages, runs the base death and then
 * throws out the dove and the debris.
 */
#include "levelobjects/SwitchSmashable.h"

#include "app/Game.h"
#include "effects/Anim.h"
#include "enemies/ranged/Critter_Dove.h"
#include "levelobjects/Linkage.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

SwitchSmashable::SwitchSmashable() {
    type = Sprites::SWITCH_SMASHABLE;
    fileName = "switchSmash";
    width = 100;
    height = 100;
    canBeHit = true;
    alignment = 48;
    rotation = 0.0001;
    numXP = 0;
    (*properties)["visible[b]"] = "true";
}

void SwitchSmashable::start() {
    // Joins the hittable list even when it starts hidden.
    GameObject::start();
    if (Linkage::applyVisibility(*this, "visible[b]", true, scaleIn)) canBeHit = false;
    else Linkage::writeTile(*this, Map::TILE_INVISIBLE);
    y -= 40;
}

void SwitchSmashable::update() {
    Linkage::easeScale(*this, scaleIn);
    GameObject::update();
}

void SwitchSmashable::die() {
    // A block already marked for clearing is left alone, so the linkages, dove and debris are not
    // set off again.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    auto self = shared_from_this();
    Game::sleep = 2;
    // The cell is emptied before the relay, so linked objects act on a map where the way is
    // already open.
    Linkage::writeTile(*this, 0);
    Linkage::relay(*this, relaying);
    GameObject::die();

    auto dove = std::make_shared<Critter_Dove>();
    if (Sprites::add(dove, false, true, x, y, z)) {
        dove->layer = 5;
        dove->invincible = 30;
        dove->changeState(Sprites::STATE_PANIC);
    }
    activating = true;

    // Four rounds of three images give 12 pieces, four of each image.
    for (Int group = 0; group < 4; ++group) {
        for (Int n = 1; n <= 3; ++n) {
            auto debris = std::make_shared<Anim>(Anim::Params{.image = "BreakBlockParticle000" + std::to_string(n),
                                                              .fade = 0.02,
                                                              .facing = 1,
                                                              .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                              .alpha = 1,
                                                              .layer = layer,
                                                              .weight = 1.1});
            const Float px = x + Utils::randomFloat(-width / 2.0, width / 2.0);
            const Float py = y + Utils::randomFloat(-height / 2.0, height / 2.0);
            if (!Sprites::add(debris, true, false, px, py, z)) continue;
            // The difference of two draws from 0 to 6 lies between -6 and 6. With vy from -10 to
            // -19 each piece starts upward, since y grows downward.
            debris->vx = Utils::randomInt(7) - Utils::randomInt(7);
            debris->vy = -10 - Utils::randomInt(10);
        }
    }
}

void SwitchSmashable::clear() {
    GameObject::clear();
    // Also covers a block removed without die; after die it merely writes 0 again.
    Linkage::writeTile(*this, 0);
}

void SwitchSmashable::linkageTrigger(const std::shared_ptr<GameObject>&) {
    if (visible) {
        Linkage::relay(*this, relaying);
        return;
    }
    // Makes up for what start withheld from a hidden block: the tile and the ability to be hit.
    Linkage::writeTile(*this, Map::TILE_INVISIBLE);
    canBeHit = true;
    Linkage::hiddenTrigger(*this, scaleIn);
}
