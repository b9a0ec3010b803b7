#include "items/Chest.h"

#include "world/Sprites.h"

Chest::Chest() { type = Sprites::CHEST; }
