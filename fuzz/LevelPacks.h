#pragma once

// Shared by the level fuzz targets: what a level read builds besides the
// level itself, made cheap across inputs. A new scenery page (2048 by 2048
// pixels, its folders decoded) for every input, and the loading pictures
// decoded for every change of place, would cost far more than the reader
// and the placed objects, and test nothing the level is fuzzed for.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Bitmap.h"
#include "platform/Files.h"

namespace levelpacks {

// One scenery page per set of folders that exist: a palette or area without
// a folder adds nothing to the page, so the pages stay few.
inline std::shared_ptr<TexturePack> keptScenery(const std::vector<std::string>& folders) {
    static std::map<std::vector<std::string>, std::shared_ptr<TexturePack>> pages;
    std::vector<std::string> key;
    for (const auto& folder : folders)
        if (Files::isFolder(folder)) key.push_back(folder);
    key.push_back(Files::assetRoot());
    auto& pack = pages[key];
    if (!pack || !pack->image || pack->image->disposed()) pack = std::make_shared<TexturePack>(folders);
    pack->clearTileData();
    return pack;
}

// A fresh small picture: releasing the loading screen disposes it.
inline std::shared_ptr<Bitmap> blankPicture(const std::string&) { return std::make_shared<Bitmap>(16, 16, 0u); }

// Installed for one input. The scenery pack of the input before is let go
// first, so that the read does not release a kept page.
class Installed {
public:
    Installed()
        : scenery_(std::exchange(Tilesheets::buildScenery, keptScenery)),
          picture_(std::exchange(Tilesheets::fetchPicture, blankPicture)) {
        Tilesheets::scenery = nullptr;
    }
    ~Installed() {
        Tilesheets::buildScenery = std::move(scenery_);
        Tilesheets::fetchPicture = std::move(picture_);
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    decltype(Tilesheets::buildScenery) scenery_;
    decltype(Tilesheets::fetchPicture) picture_;
};

}  // namespace levelpacks
