#include "levelobjects/UnderwaterHoop.h"

#include "world/Sprites.h"

UnderwaterHoop::UnderwaterHoop() { type = Sprites::UNDERWATER_HOOP; }
