#pragma once

#include "platform/Numbers.h"

// One player's persistent numbers (stand-in: health and gold of the profile,
// the shared experience and the burning damage the world deals).
class PlayerProfile {
public:
    // Damage of one burning tick, dealt every 30 frames.
    static Int BLACKSMITH_FIRE_DAMAGE;
    // The experience both players share, and the amount for the next level.
    static Int xp;
    static Float targetXP;

    Int hp = 10;
    Int maxHP = 10;
    Int gold = 0;
};
