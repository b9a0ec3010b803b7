#include "levelobjects/Toaster.h"

#include "world/Sprites.h"

Toaster::Toaster() { type = Sprites::TOASTER; }
