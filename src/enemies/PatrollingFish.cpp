#include "enemies/PatrollingFish.h"

#include "world/Sprites.h"

PatrollingFish::PatrollingFish() { type = Sprites::PATROLLING_FISH; }
