#include "items/PlayerProfile.h"

Int PlayerProfile::BLACKSMITH_FIRE_DAMAGE = 1;
Int PlayerProfile::xp = 0;
Float PlayerProfile::targetXP = 100;

void PlayerProfile::resetXP() {
    xp = 0;
    targetXP = 50;
}
