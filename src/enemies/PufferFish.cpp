#include "enemies/PufferFish.h"

#include "world/Sprites.h"

PufferFish::PufferFish() { type = Sprites::PUFFER_FISH; }
