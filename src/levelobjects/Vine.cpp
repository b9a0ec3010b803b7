#include "levelobjects/Vine.h"

#include "world/Sprites.h"

Vine::Vine() { type = Sprites::VINE; }
