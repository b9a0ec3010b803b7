#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "skeletal/data/AtlasPage.h"
#include "skeletal/data/AtlasRegion.h"
#include "skeletal/data/TextureLoader.h"

// A texture loader that records its calls and, for the pages it is told
// about, sets the page size as an image of that size would.
class RecordingTextureLoader : public TextureLoader {
public:
    std::map<std::string, std::pair<Int, Int>> imageSizes;
    std::vector<std::string> calls;

    void loadPage(AtlasPage& page, const std::string& path) override {
        calls.push_back("loadPage " + path);
        auto size = imageSizes.find(path);
        if (size == imageSizes.end()) return;
        page.width = size->second.first;
        page.height = size->second.second;
    }
    void loadRegion(AtlasRegion& region) override { calls.push_back("loadRegion " + region.name); }
    void unloadPage(AtlasPage& page) override { calls.push_back("unloadPage " + page.name); }
};
