#pragma once

#include "platform/Numbers.h"

// One player's persistent numbers (stand-in: the burning damage the world
// deals).
class PlayerProfile {
public:
    // Damage of one burning tick, dealt every 30 frames.
    static Int BLACKSMITH_FIRE_DAMAGE;
};
