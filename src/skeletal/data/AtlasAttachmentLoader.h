#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"
#include "skeletal/data/AttachmentLoader.h"

class Atlas;
class AtlasRegion;

// The attachment loader over a texture atlas: each region-based attachment
// takes the texture rectangle and packing data of the atlas region named by
// its path. Page texture coordinates are scaled by width / nextPOT(width)
// (and likewise for height), because pages are padded to power-of-two sizes
// when loaded.
class AtlasAttachmentLoader : public AttachmentLoader {
public:
    // Raises Exception "atlas cannot be null.".
    explicit AtlasAttachmentLoader(std::shared_ptr<Atlas> atlas);

    std::shared_ptr<Atlas> atlas;

    // A missing region raises SkeletalError "Region not found in atlas: "
    // + path + " (region attachment: " + name + ")" (likewise "mesh
    // attachment", "skinned mesh attachment").
    std::shared_ptr<RegionAttachment> newRegionAttachment(Skin* skin, const std::string& name,
                                                          const std::string& path) override;
    std::shared_ptr<MeshAttachment> newMeshAttachment(Skin* skin, const std::string& name,
                                                      const std::string& path) override;
    std::shared_ptr<SkinnedMeshAttachment> newSkinnedMeshAttachment(Skin* skin, const std::string& name,
                                                                    const std::string& path) override;
    std::shared_ptr<BoundingBoxAttachment> newBoundingBoxAttachment(Skin* skin, const std::string& name) override;

    // The smallest power of two not below value (0 gives 0), on 32-bit
    // integers with arithmetic shifts.
    static Int nextPOT(Int value);

private:
    std::shared_ptr<AtlasRegion> findRegion(const std::string& path, const std::string& name, const char* kind) const;
};
