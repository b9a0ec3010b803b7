#include "levelobjects/Trampoline.h"

#include "world/Sprites.h"

Trampoline::Trampoline() { type = Sprites::TRAMPOLINE; }
