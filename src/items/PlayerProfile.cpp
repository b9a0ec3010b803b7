/*
 * Sets the starting values of the numbers all profiles share, and derives one profile's damage and
 * health from its levels.
 */
#include "items/PlayerProfile.h"

Int PlayerProfile::BLACKSMITH_FIRE_DAMAGE = 1;
Int PlayerProfile::xp = 0;
Float PlayerProfile::targetXP = 100;
Int PlayerProfile::BLACKSMITH_CRITICAL_DAMAGE = 100;
Int PlayerProfile::BLACKSMITH_CRITICAL_CHANCE = 20;
Int PlayerProfile::BLACKSMITH_POISON_DURATION = 120;
Float PlayerProfile::BLACKSMITH_ELECTRIC_DAMAGE = 1.0;
Int PlayerProfile::BLACKSMITH_FIRE_DURATION = 180;
Float PlayerProfile::BLACKSMITH_TURTLE_DAMAGE = 1.0;

// Strength 2 gives damage 1.6, and life 2 gives 16 health.
void PlayerProfile::respawn() {
    damage = level_strength * 0.3 + 1;
    hp = totalHp = level_life + 14;
}
