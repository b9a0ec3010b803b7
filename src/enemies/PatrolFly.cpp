#include "enemies/PatrolFly.h"

#include "world/Sprites.h"

PatrolFly::PatrolFly(Int /*variant*/) { type = Sprites::PATROL_FLY; }
