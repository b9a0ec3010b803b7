#include "enemies/ranged/InkSprayer.h"

#include "world/Sprites.h"

InkSprayer::InkSprayer(Int /*variant*/) { type = Sprites::INK_SPRAYER; }
