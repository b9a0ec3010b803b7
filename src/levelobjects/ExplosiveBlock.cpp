#include "levelobjects/ExplosiveBlock.h"

#include "world/Sprites.h"

ExplosiveBlock::ExplosiveBlock() { type = Sprites::EXPLOSIVE_BLOCK; }
