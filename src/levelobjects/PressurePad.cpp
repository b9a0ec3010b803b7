#include "levelobjects/PressurePad.h"

#include "world/Sprites.h"

PressurePad::PressurePad() { type = Sprites::PRESSURE_PAD; }
