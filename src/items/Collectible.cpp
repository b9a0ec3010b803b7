#include "items/Collectible.h"

#include "world/Sprites.h"

Collectible::Collectible() { type = Sprites::COLLECTIBLE; }
