#include "levelobjects/SimonSays.h"

#include "world/Sprites.h"

SimonSays::SimonSays() { type = Sprites::SIMON_SAYS; }
