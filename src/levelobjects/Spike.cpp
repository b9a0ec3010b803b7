#include "levelobjects/Spike.h"

#include "world/Sprites.h"

Spike::Spike() { type = Sprites::SPIKE; }
