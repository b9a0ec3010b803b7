#include "enemies/Enemy_Dinosaur_Big.h"

#include "world/Sprites.h"

Enemy_Dinosaur_Big::Enemy_Dinosaur_Big() { type = Sprites::ENEMY_DINOSAUR_LARGE; }
