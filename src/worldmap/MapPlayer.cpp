#include "worldmap/MapPlayer.h"

#include "world/LevelStatics.h"
#include "world/Sprites.h"

std::vector<std::shared_ptr<MapPlayer>> MapPlayer::mapplayers;
FloatPoint MapPlayer::mapPosition{0, 0};

namespace {
const bool registered = LevelStatics::add([] { MapPlayer::mapplayers.clear(); });
}

MapPlayer::MapPlayer(bool /*flag*/) { type = Sprites::PLAYER_MAP; }
