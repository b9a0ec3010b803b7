#pragma once

#include "platform/Numbers.h"

class GameObject;

// The marks that show on the floor where a blow from above or ahead will
// land, shared by the things that strike there (a big foe's wind-up, a
// timed bomb, a ghost's blob): the floor searched for under a point, and
// the "shadow" image drawn on it from the game pack.
namespace FloorMark {

// The shadow image's width at scale 1, in pixels.
constexpr Float SHADOW_WIDTH = 80;

// The top of the first solid cell at or below (x, y), looked for in `rows`
// rows from y's own; NaN when there is none.
Float floorBelow(Float x, Float y, Int rows);

// The floor a blow will cover, `width` pixels across, centred on the screen
// point (sx, sy), blinking as the blow nears: every 8 frames while more
// than half of the `windUp` frames are left, every 4 after. Drawn with the
// object's shadow image; nothing without it.
void drawWarning(const GameObject& object, Float sx, Float sy, Float width, Int framesLeft, Int windUp);

}  // namespace FloorMark
