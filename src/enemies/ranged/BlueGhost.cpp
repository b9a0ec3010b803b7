#include "enemies/ranged/BlueGhost.h"

#include "world/Sprites.h"

BlueGhost::BlueGhost() { type = Sprites::BLUE_GHOST; }
