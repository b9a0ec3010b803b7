#include "levelobjects/DeathBlock.h"

#include "world/LevelStatics.h"
#include "world/Sprites.h"

std::vector<std::shared_ptr<DeathBlock>> DeathBlock::deathblocks;

namespace {
const bool registered = LevelStatics::add([] { DeathBlock::deathblocks.clear(); });
}  // namespace

DeathBlock::DeathBlock() { type = Sprites::DEATH_BLOCK; }
