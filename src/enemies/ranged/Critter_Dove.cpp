#include "enemies/ranged/Critter_Dove.h"

#include "world/Sprites.h"

Critter_Dove::Critter_Dove() { type = Sprites::CRITTER_DOVE; }
