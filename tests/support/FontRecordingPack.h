#pragma once

// A texture pack for font cases: glyphs are cut into it as into any pack, and
// every tile draw and flush on the way through is recorded.
#include <memory>
#include <string>
#include <vector>

#include "graphics/TexturePack.h"
#include "platform/DisplayObject.h"

class FontRecordingPack : public TexturePack {
public:
    struct Draw {
        Int index;
        Float x, y;
        Int alignment;
        Float alpha, rotation, scaleX, scaleY, red;
    };
    std::vector<Draw> draws;
    std::vector<std::shared_ptr<DisplayObject>> flushes;

    FontRecordingPack() : TexturePack(std::vector<std::string>{}) { tileFlags = 31; }
    void draw(Int index, Float x, Float y, Int alignment, bool flip, Float alpha, Float rotation, Float scaleX,
              Float scaleY, Float red, Float green, Float blue) override {
        draws.push_back({index, x, y, alignment, alpha, rotation, scaleX, scaleY, red});
        TexturePack::draw(index, x, y, alignment, flip, alpha, rotation, scaleX, scaleY, red, green, blue);
    }
    void drawTileData(const std::shared_ptr<DisplayObject>& target, Int extraFlags) override {
        flushes.push_back(target);
        TexturePack::drawTileData(target, extraFlags);
    }
};
