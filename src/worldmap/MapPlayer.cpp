#include "worldmap/MapPlayer.h"

std::vector<std::shared_ptr<MapPlayer>> MapPlayer::mapplayers;
