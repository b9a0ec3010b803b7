#include "levelobjects/SwingingAxe.h"

#include "world/Sprites.h"

SwingingAxe::SwingingAxe() { type = Sprites::SWINGING_AXE; }
