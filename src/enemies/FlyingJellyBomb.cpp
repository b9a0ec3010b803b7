#include "enemies/FlyingJellyBomb.h"

#include "world/Sprites.h"

FlyingJellyBomb::FlyingJellyBomb() { type = Sprites::FLYING_JELLY_BOMB; }
