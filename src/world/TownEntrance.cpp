#include "world/TownEntrance.h"

#include "world/Sprites.h"

TownEntrance::TownEntrance() { type = Sprites::TOWN_ENTRANCE; }
