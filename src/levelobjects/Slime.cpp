/*
 * Places a slime patch by writing a slime tile into its cell, mirrors some patches at random, and
 * leaves the cell empty once the patch is cleared.
 */
#include "levelobjects/Slime.h"

#include "levelobjects/Linkage.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Slime::Slime() {
    type = Sprites::SLIME;
    fileName = "slime_0001";
    alignment = 48;
    flags = {22, 23, 21, 20};
}

void Slime::start() {
    GameObject::start();
    y -= 40;
    Linkage::writeTile(*this, Map::TILE_SLIME);
    if (Utils::randomInt(2) == 0) facing = -1;
    rotation = 0.001;
}

void Slime::clear() {
    GameObject::clear();
    // Empty, whatever the cell held before the slime.
    Linkage::writeTile(*this, 0);
}
