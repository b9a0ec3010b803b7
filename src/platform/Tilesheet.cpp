/*
 * Appends tile rectangles to a vector whose positions serve as their indices; a pointer from
 * tile() may dangle once another tile is added.
 */
#include "platform/Tilesheet.h"

Tilesheet::Tilesheet(std::shared_ptr<Bitmap> bitmap) : bitmap_(std::move(bitmap)) {}

int Tilesheet::addTileRect(const IntRect& rect, std::optional<FloatPoint> centre) {
    tiles_.push_back({rect, centre.value_or(FloatPoint{})});
    return count() - 1;
}

const Tilesheet::Tile* Tilesheet::tile(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return &tiles_[static_cast<std::size_t>(index)];
}
