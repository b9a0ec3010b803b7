#pragma once

#include "platform/Numbers.h"

// One player's persistent numbers (stand-in: health, coins, the three stat
// levels with the damage and health derived from them, the blacksmith
// charges, the shared experience and the blacksmith constants).
class PlayerProfile {
public:
    // Damage of one burning tick, dealt every 30 frames.
    static Int BLACKSMITH_FIRE_DAMAGE;
    // The experience both players share, and the amount for the next level.
    static Int xp;
    static Float targetXP;
    static Int BLACKSMITH_CRITICAL_DAMAGE;
    static Int BLACKSMITH_CRITICAL_CHANCE;
    static Int BLACKSMITH_POISON_DURATION;
    static Float BLACKSMITH_ELECTRIC_DAMAGE;
    static Int BLACKSMITH_FIRE_DURATION;
    static Float BLACKSMITH_TURTLE_DAMAGE;

    Int coins = 0;
    Float hp = 0;
    Float totalHp = 0;
    Int level_life = 0;
    Int level_strength = 0;
    Int level_rock = 0;
    Float damage = 1.0;
    Int BLACKSMITH_CRITICAL = 0;
    Int BLACKSMITH_POISON = 0;
    Int BLACKSMITH_ELECTRIC = 0;
    Int BLACKSMITH_FIRE = 0;
    Int BLACKSMITH_TURTLE = 0;
    Int maxHP = 10;
    Int gold = 0;

    // Derives the damage from the sword level and restores full health.
    virtual void respawn();
    virtual ~PlayerProfile() = default;
};
