#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Geometry.h"

class Bitmap;

// A tile sheet: rectangles of one bitmap, each with the centre point about
// which a batch draw places, scales, rotates and flips it. Tiles get the
// indices 0, 1, 2 ... in the order they are added.
//
// Built while texture packs are made (pre-rendering); read by every
// Graphics::drawTiles call of a step.
class Tilesheet {
public:
    struct Tile {
        IntRect rect;
        FloatPoint centre;  // relative to the tile's top-left corner
    };

    explicit Tilesheet(std::shared_ptr<Bitmap> bitmap);

    // Adds a tile; without a centre point the tile's top-left corner is its
    // centre. Returns the new tile's index.
    int addTileRect(const IntRect& rect, std::optional<FloatPoint> centre = std::nullopt);

    int count() const { return static_cast<int>(tiles_.size()); }
    // nullptr for an index outside the sheet.
    const Tile* tile(int index) const;
    const std::shared_ptr<Bitmap>& bitmap() const { return bitmap_; }

private:
    std::shared_ptr<Bitmap> bitmap_;
    std::vector<Tile> tiles_;
};
