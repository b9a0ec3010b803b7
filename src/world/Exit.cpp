#include "world/Exit.h"

#include "world/Sprites.h"

Exit::Exit() { type = Sprites::EXIT; }
