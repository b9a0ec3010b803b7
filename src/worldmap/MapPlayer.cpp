#include "worldmap/MapPlayer.h"

#include "world/LevelStatics.h"
#include "world/Sprites.h"

std::vector<std::shared_ptr<MapPlayer>> MapPlayer::mapplayers;

namespace {
const bool registered = LevelStatics::add([] { MapPlayer::mapplayers.clear(); });
}

MapPlayer::MapPlayer(bool /*flag*/) { type = Sprites::PLAYER_MAP; }
