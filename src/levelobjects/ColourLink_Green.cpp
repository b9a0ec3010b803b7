/*
 * Supplies green's type, image and letter; ColourLink does the rest.
 */
#include "levelobjects/ColourLink_Green.h"

#include "world/Sprites.h"

ColourLink_Green::ColourLink_Green() : ColourLink(Sprites::COLOUR_LINK_GREEN, "ColourLinkGreen", "G") {}
