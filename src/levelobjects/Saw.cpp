#include "levelobjects/Saw.h"

#include "world/Sprites.h"

Saw::Saw() { type = Sprites::SAW; }
