// Feeds arbitrary bytes to the texture-atlas reader and makes attachments of
// every region it yields. Either kind of skeletal error is an accepted
// outcome; anything else (a crash, a sanitizer report, another exception)
// is a finding. The seed corpus also runs once as a GoogleTest
// (tests/skeletal/data/AtlasFuzzSeedsTest.cpp includes this file).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "skeletal/data/Atlas.h"
#include "skeletal/data/AtlasAttachmentLoader.h"
#include "skeletal/data/AtlasPage.h"
#include "skeletal/data/AtlasRegion.h"
#include "skeletal/data/Exception.h"
#include "skeletal/data/MeshAttachment.h"
#include "skeletal/data/RegionAttachment.h"
#include "skeletal/data/SkeletalError.h"
#include "skeletal/data/TextureLoader.h"

namespace atlasfuzz {

// Leaves every page at the size its text gave, as an image would not.
class SizeKeepingLoader : public TextureLoader {
public:
    void loadPage(AtlasPage&, const std::string&) override {}
    void loadRegion(AtlasRegion&) override {}
    void unloadPage(AtlasPage&) override {}
};

inline void exercise(std::string_view text) {
    try {
        auto atlas = std::make_shared<Atlas>(text, std::make_shared<SizeKeepingLoader>());
        AtlasAttachmentLoader loader(atlas);
        for (const auto& region : atlas->regions) {
            auto attachment = loader.newRegionAttachment(nullptr, region->name, region->name);
            attachment->width = region->originalWidth;
            attachment->height = region->originalHeight;
            attachment->updateOffset();
            attachment->isDrawable();
            auto mesh = loader.newMeshAttachment(nullptr, region->name, region->name);
            mesh->regionUVs = FloatArray{0, 0, 1, 1};
            mesh->updateUVs();
        }
        atlas->dispose();
    } catch (const Exception&) {
    } catch (const SkeletalError&) {
    }
}

}  // namespace atlasfuzz

#include "QuietTraces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    atlasfuzz::exercise(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
