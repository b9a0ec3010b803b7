#include "levelobjects/Slime.h"

#include "world/Sprites.h"

Slime::Slime() { type = Sprites::SLIME; }
