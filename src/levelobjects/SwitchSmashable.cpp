#include "levelobjects/SwitchSmashable.h"

#include "world/Sprites.h"

SwitchSmashable::SwitchSmashable() { type = Sprites::SWITCH_SMASHABLE; }
