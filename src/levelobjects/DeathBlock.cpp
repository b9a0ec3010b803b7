#include "levelobjects/DeathBlock.h"

#include "world/Sprites.h"

DeathBlock::DeathBlock() { type = Sprites::DEATH_BLOCK; }
