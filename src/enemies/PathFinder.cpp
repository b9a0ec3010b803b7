#include "enemies/PathFinder.h"

#include "world/Sprites.h"

PathFinder::PathFinder() { type = Sprites::PATH_FINDER; }
