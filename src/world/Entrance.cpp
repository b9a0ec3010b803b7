#include "world/Entrance.h"

#include "world/Sprites.h"

Entrance::Entrance() { type = Sprites::ENTRANCE; }
