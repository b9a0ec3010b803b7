#include "enemies/ranged/Critter_Bee.h"

#include "world/Sprites.h"

Critter_Bee::Critter_Bee() { type = Sprites::CRITTER_BEE; }
