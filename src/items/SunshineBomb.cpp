/*
 * Swaps each enemy in the blast for a rabbit, then shows the blast. Touched rabbits are dropped
 * before the base contact handling sees them.
 */
#include "items/SunshineBomb.h"

#include "enemies/ranged/Critter_Rabbit.h"
#include "world/Sprites.h"

SunshineBomb::SunshineBomb(Int teamArg, Float vxArg, Float vyArg) : Bomb(teamArg, vxArg, vyArg) {
    fileName = "bomb0003";
}

void SunshineBomb::collideWithEnemy() {
    auto other = Sprites::collideWithEnemy(this, true, false);
    if (other && dynamic_cast<Critter_Rabbit*>(other.get())) return;
    touch(other);
}

void SunshineBomb::detonate() {
    if (spent()) return;
    for (const auto& enemy : areaTargets(true)) {
        // Leaves without dying: no smoke, loot or experience, but what is
        // wired to it reacts as on its death.
        enemy->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        const auto linked = enemy->linkages;
        for (const auto& link : linked)
            if (link) link->linkageTrigger(nullptr);
        auto rabbit = std::make_shared<Critter_Rabbit>();
        // The add also starts the rabbit, so facing and state are set afterwards, where start
        // cannot override them. Without room for a rabbit the enemy still goes.
        if (Sprites::add(rabbit, true, true, enemy->x, enemy->y, enemy->z)) {
            rabbit->facing = enemy->facing;
            rabbit->changeState(Sprites::STATE_ACTIVE);
        }
    }
    blastShow("flameParticle0001", 17);
}
