#include "enemies/Enemy_Deer_Big.h"

#include "world/Sprites.h"

Enemy_Deer_Big::Enemy_Deer_Big() { type = Sprites::ENEMY2; }
