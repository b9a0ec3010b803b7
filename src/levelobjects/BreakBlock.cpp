#include "levelobjects/BreakBlock.h"

#include "world/Sprites.h"

BreakBlock::BreakBlock() { type = Sprites::BREAK_BLOCK; }
