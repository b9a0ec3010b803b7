#include "levelobjects/Saw.h"

#include "world/LevelStatics.h"
#include "world/Sprites.h"

std::vector<std::shared_ptr<Saw>> Saw::saws;

namespace {
const bool registered = LevelStatics::add([] { Saw::saws.clear(); });
}  // namespace

Saw::Saw() { type = Sprites::SAW; }
