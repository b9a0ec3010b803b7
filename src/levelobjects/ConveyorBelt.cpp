#include "levelobjects/ConveyorBelt.h"

#include "world/Sprites.h"

ConveyorBelt::ConveyorBelt() { type = Sprites::CONVEYOR_BELT; }
