#include "levelobjects/Door.h"

#include "world/Sprites.h"

Door::Door() { type = Sprites::DOOR; }
