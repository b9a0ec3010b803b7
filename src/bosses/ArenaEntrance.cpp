#include "bosses/ArenaEntrance.h"

#include "world/Sprites.h"

ArenaEntrance::ArenaEntrance() { type = Sprites::ARENA_ENTRANCE; }
