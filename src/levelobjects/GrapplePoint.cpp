#include "levelobjects/GrapplePoint.h"

#include "world/Sprites.h"

GrapplePoint::GrapplePoint() { type = Sprites::GRAPPLE_POINT; }
