/*
 * Overwrites the poison count of each enemy in the blast, then shows it; a spent bomb does
 * nothing.
 */
#include "items/PoisonBomb.h"

PoisonBomb::PoisonBomb(Int teamArg, Float vxArg, Float vyArg) : Bomb(teamArg, vxArg, vyArg) { fileName = "bomb0002"; }

void PoisonBomb::detonate() {
    if (spent()) return;
    for (const auto& enemy : areaTargets(false)) enemy->poison = POISON_FRAMES;
    blastShow("PoisonBombSparkParticle0001", 12);
}
