#include "enemies/PatrollingFishRed.h"

#include "world/Sprites.h"

PatrollingFishRed::PatrollingFishRed() { type = Sprites::RED_JELLY_FISH; }
