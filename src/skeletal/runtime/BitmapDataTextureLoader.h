#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Numbers.h"
#include "skeletal/data/TextureLoader.h"

class AtlasPage;
class AtlasRegion;
class Bitmap;
class Texture;

// The game's texture loader: an atlas page's image is the image asset named
// by the prefix followed by the page's name. Page images are shared among all
// atlases that name the same asset, with a count of the pages that use them:
// unloading a page (disposing its atlas) releases only that page's use, and
// the image is disposed, and dropped from the asset cache so that a later
// atlas decodes it anew, when its last user unloads it. A loader that goes
// away releases the pages it still holds without disposing anything, so the
// asset cache keeps the image for the next skeleton of that kind.
//
// Images whose sides are not powers of two are padded with transparent
// pixels on the right and bottom, so that texture coordinates computed
// against the padded size sample the right pixels.
//
// Used while an atlas is read (loadPage, loadRegion) and disposed (unloadPage).
class BitmapDataTextureLoader : public TextureLoader {
public:
    explicit BitmapDataTextureLoader(std::string prefix);
    ~BitmapDataTextureLoader() override;

    BitmapDataTextureLoader(const BitmapDataTextureLoader&) = delete;
    BitmapDataTextureLoader& operator=(const BitmapDataTextureLoader&) = delete;

    // Put in front of every path to form an asset id.
    std::string prefix;

    // Sets the page's image and its (padded) size. Raises Exception
    // "BitmapData not found with name: " and the asset id when there is no
    // such image; the page is then unchanged.
    void loadPage(AtlasPage& page, const std::string& path) override;
    void loadRegion(AtlasRegion& region) override;
    // Releases this page's use of its image; a page this loader did not load,
    // or already unloaded, is left alone.
    void unloadPage(AtlasPage& page) override;
    // A texture over the image asset prefix + path (not shared or counted).
    std::shared_ptr<Texture> loadTexture(const std::string& path);

    // The number of loaded pages that use the image asset id (tests).
    static Int users(const std::string& id);

    // Rounds up to a power of two (1 for 0 or less).
    static Int powerOfTwo(Int size);

private:
    struct SharedImages;
    struct Held {
        const AtlasPage* page;
        std::string id;
    };
    std::vector<Held> held_;
    std::shared_ptr<SharedImages> shared_;
};
