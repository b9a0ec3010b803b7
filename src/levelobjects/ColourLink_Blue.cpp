/*
 * Supplies blue's type, image and letter; ColourLink does the rest.
 */
#include "levelobjects/ColourLink_Blue.h"

#include "world/Sprites.h"

ColourLink_Blue::ColourLink_Blue() : ColourLink(Sprites::COLOUR_LINK_BLUE, "ColourLinkBlue", "B") {}
