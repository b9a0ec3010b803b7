#pragma once

// A generated side-view level crowded with placed objects of every kind the
// level screen runs on its own (enemies, hazards, puzzles, pickups, shooters
// and critters), standing on floors every `floorEvery` rows with gaps, the
// entrance near the top left. The level benchmark and the hit-order test
// share it.
#include <string>

#include "world/Sprites.h"

namespace BusyLevel {

inline std::string text(int columns, int rows, int objects, int floorEvery = 5) {
    const int kinds[] = {Sprites::COIN,  Sprites::SWITCH, Sprites::DOOR,         Sprites::CHEST,
                         Sprites::SPIKE, Sprites::ENEMY1, Sprites::PRESSURE_PAD, Sprites::SWITCH_SMASHABLE,
                         // the special enemies and their support objects
                         Sprites::PATROL_FLY, Sprites::WALL_CRAB, Sprites::PUFFER_FISH, Sprites::POUNCER,
                         Sprites::PATROLLING_FISH, Sprites::RED_JELLY_FISH, Sprites::PURPLE_MONSTER,
                         Sprites::PURPLE_BLOB, Sprites::HOT_DOG, Sprites::HUNGRY_ENEMY, Sprites::FLYING_JELLY_BOMB,
                         Sprites::JELLY_BOMB, Sprites::CHEST_ENEMY, Sprites::ARMADILLO, Sprites::SHIELD_GENERATOR,
                         Sprites::PIRATE_MEDIC,
                         // pickups
                         Sprites::COLLECTIBLE, Sprites::CAT_KEY, Sprites::CAT_KEY_BASKET,
                         // hazards and puzzles
                         Sprites::SAW, Sprites::BREAK_BLOCK, Sprites::EXPLOSIVE_BLOCK, Sprites::LASER_BLOCK,
                         Sprites::SWINGING_AXE, Sprites::FOUR_DOOR, Sprites::UNDERWATER_HOOP,
                         // shooters, throwers and critters
                         Sprites::INK_SPRAYER, Sprites::INK_TURRET, Sprites::HOT_DOG_CANNON,
                         Sprites::FLYING_PROJECTILE_ENEMY, Sprites::BLUE_GHOST, Sprites::PIRATE_PROJECTILE,
                         Sprites::BARREL_THROWER, Sprites::CRITTER_RABBIT, Sprites::CRITTER_DOVE,
                         Sprites::CRITTER_BEE};
    constexpr int KINDS = sizeof(kinds) / sizeof(kinds[0]);
    std::string cells;
    int placed = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            int value = 0;
            if (r % floorEvery == floorEvery - 1 && c % 23 != 0) value = 26;
            if (c == 0 || c == columns - 1) value = 26;
            if (r % floorEvery == floorEvery - 2 && c > 1 && c < columns - 1 && placed < objects && (c + r) % 4 != 0) {
                value = kinds[placed % KINDS] << 8;
                ++placed;
            }
            if (r == 3 && c == 5) value = Sprites::ENTRANCE << 8;
            cells += std::to_string(value) + ",";
        }
    }
    return "null/" + std::to_string(columns) + "/" + std::to_string(rows) + "/" + cells + "/0/0///1/0/" +
           std::to_string(rows * 80 - 1080) + "/0/" + std::to_string(columns * 80 - 1920) + "/";
}

}  // namespace BusyLevel
