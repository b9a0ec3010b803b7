#include "levelobjects/ColourLink.h"

#include "world/Sprites.h"

ColourLink::ColourLink() { type = Sprites::COLOUR_LINK_RED; }
