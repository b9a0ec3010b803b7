#include "worldmap/MapPlayer.h"

#include "world/Sprites.h"

MapPlayer::MapPlayer(bool /*flag*/) { type = Sprites::PLAYER_MAP; }
