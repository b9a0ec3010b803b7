#pragma once

#include <string>

class AtlasPage;
class AtlasRegion;

// How an atlas gets and releases its page images. The game's loader takes
// them from the asset layer; tests use doubles.
class TextureLoader {
public:
    virtual ~TextureLoader() = default;

    // Called once per page right after its header is read, before its
    // regions: attaches the image to page.rendererObject and leaves
    // page.width and page.height as the size the regions are computed against.
    virtual void loadPage(AtlasPage& page, const std::string& path) = 0;
    // Called once per region after all its fields are set.
    virtual void loadRegion(AtlasRegion& region) = 0;
    // Called by Atlas::dispose once per page.
    virtual void unloadPage(AtlasPage& page) = 0;
};
