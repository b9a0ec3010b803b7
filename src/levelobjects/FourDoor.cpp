#include "levelobjects/FourDoor.h"

#include "world/Sprites.h"

FourDoor::FourDoor() { type = Sprites::FOUR_DOOR; }
