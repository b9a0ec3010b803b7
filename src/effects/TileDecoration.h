#pragma once

#include "world/GameObject.h"

// A small image of the tile-decoration set (type id 97), chosen by its
// "Image Number", drawn on layer 10 from the end-of-level pack with its own
// rotation and flip. A new one picks its number, rotation and flip at random.
// Unlike Scenery, only a "Flip[b]" of exactly "true" flips it.
class TileDecoration : public GameObject {
public:
    TileDecoration();

    void start() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
};
