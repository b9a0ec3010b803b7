#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skeletal/data/NullableString.h"

class AtlasPage;
class AtlasRegion;
class TextureLoader;

// A texture atlas read from its text: pages with their images (through the
// texture loader) and the regions on them, with texture coordinates.
class Atlas {
public:
    // Reads the text through load. Raises Exception "textureLoader cannot
    // be null." or SkeletalError "Invalid line: ..." (no atlas is made).
    Atlas(std::string_view text, std::shared_ptr<TextureLoader> textureLoader);

    std::vector<std::shared_ptr<AtlasPage>> pages;
    std::vector<std::shared_ptr<AtlasRegion>> regions;
    std::shared_ptr<TextureLoader> textureLoader;

    // Appends the pages and regions of the text.
    void load(std::string_view text, std::shared_ptr<TextureLoader> textureLoader);
    // The first region of that name (exact, case-sensitive), or null.
    std::shared_ptr<AtlasRegion> findRegion(const std::string& name) const;
    // Asks the loader to unload every page; the lists stay as they are.
    void dispose();
};
