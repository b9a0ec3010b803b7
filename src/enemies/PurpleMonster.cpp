#include "enemies/PurpleMonster.h"

#include "world/Sprites.h"

PurpleMonster::PurpleMonster() { type = Sprites::PURPLE_MONSTER; }
