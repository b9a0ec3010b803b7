#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"
#include "skeletal/data/GrowableArray.h"

class AtlasPage;

// One named picture on an atlas page.
class AtlasRegion {
public:
    std::shared_ptr<AtlasPage> page;
    std::string name;
    // Pixels: top-left corner on the page.
    Int x = 0;
    Int y = 0;
    // Pixels: absolute values of the size line.
    Int width = 0;
    Int height = 0;
    // Texture coordinates of the top-left (u, v) and bottom-right (u2, v2)
    // corners of the region's rectangle on the page, 0 to 1.
    Float u = 0;
    Float v = 0;
    Float u2 = 0;
    Float v2 = 0;
    Float offsetX = 0;
    Float offsetY = 0;
    Int originalWidth = 0;
    Int originalHeight = 0;
    Int index = 0;
    // Stored turned on the page: its width runs down the page.
    bool rotate = false;
    // Four values each when the entry has a split (pad) line; null otherwise.
    std::shared_ptr<IntArray> splits;
    std::shared_ptr<IntArray> pads;
    std::shared_ptr<void> rendererObject;
};
