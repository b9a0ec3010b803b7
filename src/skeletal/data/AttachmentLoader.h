#pragma once

#include <memory>
#include <string>

class BoundingBoxAttachment;
class MeshAttachment;
class RegionAttachment;
class Skin;
class SkinnedMeshAttachment;

// Creates the empty attachments that the skeleton reader fills. A loader may
// return null to leave an attachment out. skin may be null.
class AttachmentLoader {
public:
    virtual ~AttachmentLoader() = default;

    virtual std::shared_ptr<RegionAttachment> newRegionAttachment(Skin* skin, const std::string& name,
                                                                  const std::string& path) = 0;
    virtual std::shared_ptr<MeshAttachment> newMeshAttachment(Skin* skin, const std::string& name,
                                                              const std::string& path) = 0;
    virtual std::shared_ptr<SkinnedMeshAttachment> newSkinnedMeshAttachment(Skin* skin, const std::string& name,
                                                                            const std::string& path) = 0;
    virtual std::shared_ptr<BoundingBoxAttachment> newBoundingBoxAttachment(Skin* skin, const std::string& name) = 0;
};
