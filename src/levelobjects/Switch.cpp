#include "levelobjects/Switch.h"

#include "world/Sprites.h"

Switch::Switch() { type = Sprites::SWITCH; }
