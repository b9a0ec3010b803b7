#include "bosses/Arena_Director.h"

#include "world/Sprites.h"

Arena_Director::Arena_Director() { type = Sprites::ARENA_DIRECTOR; }
