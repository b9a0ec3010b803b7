#pragma once

#include "platform/Numbers.h"

// One player's persistent numbers (stand-in: health, gold and the three
// levels of the profile, the shared experience and the burning damage the
// world deals).
class PlayerProfile {
public:
    // Damage of one burning tick, dealt every 30 frames.
    static Int BLACKSMITH_FIRE_DAMAGE;
    // The experience both players share, and the amount for the next level.
    static Int xp;
    static Float targetXP;

    // The shared experience of a new game: 0 of 50.
    static void resetXP();

    Float hp = 10;
    Int maxHP = 10;
    Int gold = 0;
    // Gold, the total health and the levels of health, sword and rock, as
    // the save file carries them.
    Int coins = 0;
    Float totalHp = 0;
    Int level_life = 0;
    Int level_strength = 0;
    Int level_rock = 0;
};
