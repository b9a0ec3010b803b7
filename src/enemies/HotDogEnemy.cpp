#include "enemies/HotDogEnemy.h"

#include "world/Sprites.h"

HotDogEnemy::HotDogEnemy(Int /*variant*/) { type = Sprites::HOT_DOG; }
