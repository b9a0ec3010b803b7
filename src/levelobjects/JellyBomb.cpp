#include "levelobjects/JellyBomb.h"

#include "world/Sprites.h"

JellyBomb::JellyBomb() { type = Sprites::JELLY_BOMB; }
