#include "enemies/Enemy_Dinosaur_Small.h"

#include "world/Sprites.h"

Enemy_Dinosaur_Small::Enemy_Dinosaur_Small() { type = Sprites::ENEMY_DINOSAUR_SMALL; }
