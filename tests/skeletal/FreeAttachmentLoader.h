/*
 * Stands in for an atlas-backed loader so that skeletal tests can build attachments with no atlas
 * or texture. Each factory method first appends its request to a shared log and then returns a
 * fresh attachment carrying the given name; the skin argument is ignored. A test can read the log
 * afterwards to see what was asked for and in which order.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "skeletal/data/AttachmentLoader.h"
#include "skeletal/data/BoundingBoxAttachment.h"
#include "skeletal/data/MeshAttachment.h"
#include "skeletal/data/RegionAttachment.h"
#include "skeletal/data/SkinnedMeshAttachment.h"

namespace skeletaltest {

// Makes attachments without an atlas: every region is the whole of a 1 by 1
// page. Records each request as "kind name path" and may decline regions.
class FreeAttachmentLoader : public AttachmentLoader {
public:
    std::vector<std::string> requests;
    // Affects region attachments only; meshes and bounding boxes are still made when it is set.
    bool declineRegions = false;

    std::shared_ptr<RegionAttachment> newRegionAttachment(Skin*, const std::string& name,
                                                          const std::string& path) override {
        // Logged before the decline check, so a declined region still shows up in requests.
        requests.push_back("region " + name + " " + path);
        if (declineRegions) return nullptr;
        auto region = std::make_shared<RegionAttachment>(name);
        region->setUVs(0, 0, 1, 1, false);
        region->regionWidth = region->regionHeight = 1;
        region->regionOriginalWidth = region->regionOriginalHeight = 1;
        return region;
    }
    std::shared_ptr<MeshAttachment> newMeshAttachment(Skin*, const std::string& name, const std::string& path) override {
        requests.push_back("mesh " + name + " " + path);
        auto mesh = std::make_shared<MeshAttachment>(name);
        // Only the far corner is set here; regionU and regionV keep what the constructor gave
        // them.
        mesh->regionU2 = mesh->regionV2 = 1;
        return mesh;
    }
    std::shared_ptr<SkinnedMeshAttachment> newSkinnedMeshAttachment(Skin*, const std::string& name,
                                                                    const std::string& path) override {
        requests.push_back("skinnedmesh " + name + " " + path);
        auto mesh = std::make_shared<SkinnedMeshAttachment>(name);
        mesh->regionU2 = mesh->regionV2 = 1;
        return mesh;
    }
    std::shared_ptr<BoundingBoxAttachment> newBoundingBoxAttachment(Skin*, const std::string& name) override {
        // A bounding box has no path, so its entry has just the kind and the name.
        requests.push_back("boundingbox " + name);
        return std::make_shared<BoundingBoxAttachment>(name);
    }
};

}  // namespace skeletaltest
