#include "levelobjects/FlyingSwingingAxe.h"

#include "world/Sprites.h"

FlyingSwingingAxe::FlyingSwingingAxe() { type = Sprites::FLYING_SWINGING_AXE; }
