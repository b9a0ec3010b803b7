#include "levelobjects/ColourLink_Blue.h"

#include "world/Sprites.h"

ColourLink_Blue::ColourLink_Blue() { type = Sprites::COLOUR_LINK_BLUE; }
