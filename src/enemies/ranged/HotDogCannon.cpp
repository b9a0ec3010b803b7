#include "enemies/ranged/HotDogCannon.h"

#include "world/Sprites.h"

HotDogCannon::HotDogCannon() { type = Sprites::HOT_DOG_CANNON; }
