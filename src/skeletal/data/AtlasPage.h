#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"

class Bitmap;

// One page image of a texture atlas.
class AtlasPage {
public:
    // The page's name line, trimmed; also the path given to the loader.
    std::string name;
    std::string format;
    std::string minFilter;
    std::string magFilter;
    // "clampToEdge" or "repeat".
    std::string uWrap;
    std::string vWrap;
    // The page image the texture loader attached; the renderer draws the
    // page's regions with it.
    std::shared_ptr<Bitmap> rendererObject;
    // Pixels: from the size line, then as the texture loader leaves them;
    // region coordinates are computed against the values after loadPage.
    Int width = 0;
    Int height = 0;
};
