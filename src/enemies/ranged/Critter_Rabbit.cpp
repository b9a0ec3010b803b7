#include "enemies/ranged/Critter_Rabbit.h"

#include "world/Sprites.h"

Critter_Rabbit::Critter_Rabbit() { type = Sprites::CRITTER_RABBIT; }
