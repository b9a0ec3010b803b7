#pragma once

#include "platform/Numbers.h"

// The effects shared by the shop keeper and the blacksmith when something is
// bought.
namespace Purchase {

// A one-frame screen flash and five star particles that scale in from 15 and
// fade, each at baseX + a random offset within the main player's width and
// baseY + a random offset of up to 20, at depth z + 2 + k. The random draws
// come in a fixed order per star: rotation, vx, vy, x, y, start frame.
void starBurst(Float baseX, Float baseY, Float z, Int layer);

}  // namespace Purchase
