#include "skeletal/runtime/RigKind.h"

#include <bit>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/Bitmap.h"
#include "skeletal/data/Atlas.h"
#include "skeletal/data/AtlasPage.h"
#include "skeletal/data/AtlasAttachmentLoader.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/SkeletonFileCache.h"
#include "skeletal/data/SkeletonJson.h"
#include "skeletal/runtime/BitmapDataTextureLoader.h"

namespace {
// Kinds by name and scale, the scale told apart by its bits so that every
// scale (not a number included) finds its own.
using KindKey = std::pair<std::string, std::uint64_t>;

std::map<KindKey, std::weak_ptr<RigKind>>& kindTable() {
    static std::map<KindKey, std::weak_ptr<RigKind>> table;
    return table;
}

// Whether every page of the atlas still has its image: one disposed by
// other code makes the next skeleton read the atlas anew, which loads the
// image again.
bool pagesDrawable(const Atlas& atlas) {
    for (const auto& page : atlas.pages)
        if (!page->rendererObject || page->rendererObject->disposed()) return false;
    return true;
}

void forgetExpiredKinds() {
    auto& table = kindTable();
    for (auto it = table.begin(); it != table.end();) it = it->second.expired() ? table.erase(it) : std::next(it);
}
}  // namespace

RigKind::RigKind(std::shared_ptr<Atlas> atlas, std::shared_ptr<SkeletonData> skeletonData, std::string atlasText,
                 std::string skeletonText)
    : atlas(std::move(atlas)),
      skeletonData(std::move(skeletonData)),
      atlasText_(std::move(atlasText)),
      skeletonText_(std::move(skeletonText)) {}

std::shared_ptr<RigKind> RigKind::acquire(const std::string& name, Float scale, const std::string& atlasText,
                                          const std::string& skeletonText) {
    forgetExpiredKinds();
    const KindKey key{name, std::bit_cast<std::uint64_t>(scale)};
    if (auto it = kindTable().find(key); it != kindTable().end()) {
        auto kind = it->second.lock();
        if (kind && kind->atlasText_ == atlasText && kind->skeletonText_ == skeletonText &&
            pagesDrawable(*kind->atlas))
            return kind;
    }
    auto atlas = std::make_shared<Atlas>(atlasText, std::make_shared<BitmapDataTextureLoader>(FOLDER));
    SkeletonJson reader(std::make_shared<AtlasAttachmentLoader>(atlas));
    reader.scale = scale;
    auto data = SkeletonFileCache::read(reader, skeletonText, name);
    auto kind = std::make_shared<RigKind>(std::move(atlas), std::move(data), atlasText, skeletonText);
    // A kind of changed files takes the place of the old one, whose Rigs
    // keep it.
    kindTable()[key] = kind;
    return kind;
}

void RigKind::release(std::shared_ptr<RigKind>& hold, bool dispose) {
    if (!hold) return;
    // Only Rigs share a kind, so the only share left is the last Rig's.
    if (dispose && hold.use_count() == 1) hold->atlas->dispose();
    hold.reset();
}

std::size_t RigKind::live() {
    forgetExpiredKinds();
    return kindTable().size();
}
