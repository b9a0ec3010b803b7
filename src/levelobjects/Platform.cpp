#include "levelobjects/Platform.h"

#include "world/Sprites.h"

Platform::Platform() { type = Sprites::PLATFORM; }
