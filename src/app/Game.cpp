#include "app/Game.h"

Int Game::currentArea = 1;
