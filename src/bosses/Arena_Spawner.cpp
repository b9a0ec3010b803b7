#include "bosses/Arena_Spawner.h"

#include "world/Sprites.h"

Arena_Spawner::Arena_Spawner() { type = Sprites::ARENA_SPAWNER; }
