/*
 * Turns atlas pages into shared, counted bitmaps. Two records must agree: the table common to all
 * loaders counts the uses per asset id, and each loader's held_ list notes which page took which
 * use. loadPage adds to both, while unloadPage and the destructor give back what held_ lists. The
 * page's address is its key in held_, so a page must stay at the same address between loading and
 * unloading.
 */
#include "skeletal/runtime/BitmapDataTextureLoader.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/Assets.h"
#include "platform/Bitmap.h"
#include "skeletal/data/AtlasPage.h"
#include "skeletal/data/Exception.h"
#include "skeletal/runtime/BitmapDataTexture.h"

// One shared page image per asset id, with the number of loaded pages that
// use it. An entry lives while its count is above 0.
struct BitmapDataTextureLoader::SharedImages {
    struct Image {
        std::shared_ptr<Bitmap> bitmap;
        Int users = 0;
    };
    std::map<std::string, Image> images;

    // Every loader holds the table, so that loaders destroyed at exit, after
    // the program's statics, still have it.
    static const std::shared_ptr<SharedImages>& table() {
        static const auto shared = std::make_shared<SharedImages>();
        return shared;
    }

    // Drops one use of the image; the last use disposes it when asked to.
    void release(const std::string& id, bool dispose) {
        auto it = images.find(id);
        if (it == images.end()) return;
        // With three pages on one image, two releases only lower the count to 1; the third goes on
        // to erase the entry.
        if (--it->second.users > 0) return;
        if (dispose) {
            it->second.bitmap->dispose();
            Assets::removeBitmap(id);
        }
        images.erase(it);
    }
};

namespace {
std::shared_ptr<Bitmap> padded(std::shared_ptr<Bitmap> bitmap) {
    // powerOfTwo(0) is 1, so without this check an empty bitmap would be replaced by a transparent
    // one with sides of at least 1.
    if (bitmap->width() == 0 || bitmap->height() == 0) return bitmap;
    Int width = BitmapDataTextureLoader::powerOfTwo(bitmap->width());
    Int height = BitmapDataTextureLoader::powerOfTwo(bitmap->height());
    // A bitmap that already fits is used itself, not copied, so the table and the page then share
    // the object the asset layer returned.
    if (width == bitmap->width() && height == bitmap->height()) return bitmap;
    auto page = std::make_shared<Bitmap>(width, height, 0);
    page->copyPixels(*bitmap, {0, 0, bitmap->width(), bitmap->height()}, 0, 0);
    return page;
}
}  // namespace

BitmapDataTextureLoader::BitmapDataTextureLoader(std::string prefix)
    : prefix(std::move(prefix)), shared_(SharedImages::table()) {}

BitmapDataTextureLoader::~BitmapDataTextureLoader() {
    for (const auto& held : held_) shared_->release(held.id, false);
}

// Doubles from 1 until size is reached: 100 gives 128, and 128 stays 128. The doubling ends at
// 2^30, which is also the result for anything larger.
Int BitmapDataTextureLoader::powerOfTwo(Int size) {
    Int result = 1;
    while (result < size && result < (1 << 30)) result <<= 1;
    return result;
}

void BitmapDataTextureLoader::loadPage(AtlasPage& page, const std::string& path) {
    std::string id = prefix + path;
    auto& images = shared_->images;
    auto it = images.find(id);
    // An image disposed elsewhere while its entry was alive is fetched again. Its count is carried
    // over, because the pages counted there will still release their uses.
    if (it == images.end() || it->second.bitmap->disposed()) {
        auto bitmap = Assets::getBitmap(id);
        if (!bitmap) throw Exception("BitmapData not found with name: " + id);
        Int users = it == images.end() ? 0 : it->second.users;
        it = images.insert_or_assign(id, SharedImages::Image{padded(std::move(bitmap)), users}).first;
    }
    // Counted before the old use is released below. When a page is reloaded with the same id, the
    // count goes 1, 2, 1; releasing first would reach 0 and erase the entry that the iterator
    // still points to.
    it->second.users += 1;
    // A page loaded twice by one loader still holds one use.
    auto same = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.page == &page; });
    if (same != held_.end()) {
        shared_->release(same->id, false);
        held_.erase(same);
    }
    held_.push_back({&page, id});
    page.rendererObject = it->second.bitmap;
    page.width = it->second.bitmap->width();
    page.height = it->second.bitmap->height();
}

void BitmapDataTextureLoader::loadRegion(AtlasRegion&) {}

void BitmapDataTextureLoader::unloadPage(AtlasPage& page) {
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.page == &page; });
    if (it == held_.end()) return;
    // Copied because erasing the list entry destroys the string that release still needs.
    std::string id = it->id;
    held_.erase(it);
    shared_->release(id, true);
}

std::shared_ptr<Texture> BitmapDataTextureLoader::loadTexture(const std::string& path) {
    return std::make_shared<BitmapDataTexture>(prefix + path);
}

Int BitmapDataTextureLoader::users(const std::string& id) {
    const auto& images = SharedImages::table()->images;
    auto it = images.find(id);
    return it == images.end() ? 0 : it->second.users;
}
