#include "levelobjects/MovingPlatform.h"

#include "world/Sprites.h"

MovingPlatform::MovingPlatform() { type = Sprites::MOVING_PLATFORM; }
