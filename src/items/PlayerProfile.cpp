#include "items/PlayerProfile.h"

Int PlayerProfile::BLACKSMITH_FIRE_DAMAGE = 1;
