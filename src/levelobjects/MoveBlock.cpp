#include "levelobjects/MoveBlock.h"

#include "world/Sprites.h"

MoveBlock::MoveBlock() { type = Sprites::MOVE_BLOCK; }
