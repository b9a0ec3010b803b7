/*
 * Finds the floor under a point by scanning one map column downwards, and draws a blinking shadow
 * to warn of a blow.
 */
#include "effects/FloorMark.h"

#include <algorithm>
#include <limits>

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/GameObject.h"
#include "world/Map.h"

namespace FloorMark {

Float floorBelow(Float x, Float y, Int rows) {
    const Int column = Map::xToColumn(x);
    // A point above the map starts at row 0 and still gets the full `rows` cells.
    const Int from = std::max<Int>(0, Map::yToRow(y));
    for (Int row = from; row < from + rows; ++row) {
        if (Map::solid(column, row)) return static_cast<Float>(row) * Map::TILE_SIZE;
    }
    return std::numeric_limits<Float>::quiet_NaN();
}

void drawWarning(const GameObject& object, Float sx, Float sy, Float width, Int framesLeft, Int windUp) {
    const auto& pack = Tilesheets::game;
    if (!pack || object.IMAGE_SHADOW < 0) return;
    // With a windUp of 60, frames 60 to 31 blink in eights, 30 and below in fours.
    const Int period = framesLeft > windUp / 2 ? 8 : 4;
    const Float blink = (framesLeft / period) % 2 == 0 ? 0.9 : 0.45;
    pack->draw(object.IMAGE_SHADOW, sx, sy, 48, false, blink, 0.01, width / SHADOW_WIDTH, 1.4);
}

}  // namespace FloorMark
