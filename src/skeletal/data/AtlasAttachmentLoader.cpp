/*
 * Creates attachments for a skeleton and fills them from regions looked up by path in a shared
 * atlas. Region and mesh attachments take the region's texture coordinates, scaled by pageFactors
 * to a page padded up to powers of two, along with its offsets and sizes. Bounding boxes need no
 * image and skip the atlas. A missing region raises an error, so no attachment is returned without
 * its region.
 */
#include "skeletal/data/AtlasAttachmentLoader.h"

#include <cstdint>
#include <utility>

#include "skeletal/data/Atlas.h"
#include "skeletal/data/AtlasPage.h"
#include "skeletal/data/AtlasRegion.h"
#include "skeletal/data/BoundingBoxAttachment.h"
#include "skeletal/data/Exception.h"
#include "skeletal/data/MeshAttachment.h"
#include "skeletal/data/RegionAttachment.h"
#include "skeletal/data/SkeletalError.h"
#include "skeletal/data/SkinnedMeshAttachment.h"

namespace {
// The share of the padded power-of-two page that the page's own pixels cover.
struct PageFactors {
    Float sx;
    Float sy;
};

// A page 600 wide is padded to 1024, giving sx = 600 / 1024, about 0.586; a height of 512 is
// already a power of two and gives 1. A region without a page counts as 0 by 0, and 0 / 0 yields
// not-a-number factors.
PageFactors pageFactors(const AtlasRegion& region) {
    Int width = region.page ? region.page->width : 0;
    Int height = region.page ? region.page->height : 0;
    return {static_cast<Float>(width) / AtlasAttachmentLoader::nextPOT(width),
            static_cast<Float>(height) / AtlasAttachmentLoader::nextPOT(height)};
}

// The region fields both mesh kinds take over.
template <typename Mesh>
void copyRegion(Mesh& mesh, const std::shared_ptr<AtlasRegion>& region) {
    PageFactors f = pageFactors(*region);
    // The mesh shares ownership of the region, which therefore outlives its removal from the atlas
    // lists.
    mesh.rendererObject = region;
    // Only the region's bounds are stored here; no per-vertex coordinates are computed in this
    // step.
    mesh.regionU = region->u * f.sx;
    mesh.regionV = region->v * f.sy;
    mesh.regionU2 = region->u2 * f.sx;
    mesh.regionV2 = region->v2 * f.sy;
    mesh.regionRotate = region->rotate;
    mesh.regionOffsetX = region->offsetX;
    mesh.regionOffsetY = region->offsetY;
    mesh.regionWidth = region->width;
    mesh.regionHeight = region->height;
    mesh.regionOriginalWidth = region->originalWidth;
    mesh.regionOriginalHeight = region->originalHeight;
}
}  // namespace

// Refusing null here lets findRegion use the atlas without a check.
AtlasAttachmentLoader::AtlasAttachmentLoader(std::shared_ptr<Atlas> atlas) {
    if (!atlas) throw Exception("atlas cannot be null.");
    this->atlas = std::move(atlas);
}

// Turns the atlas's null result into an exception, so the callers can dereference the region at
// once. The kind and name only serve the message, which tells which attachment asked for the path.
std::shared_ptr<AtlasRegion> AtlasAttachmentLoader::findRegion(const std::string& path, const std::string& name,
                                                               const char* kind) const {
    auto region = atlas->findRegion(path);
    if (!region) throw SkeletalError("Region not found in atlas: " + path + " (" + kind + ": " + name + ")");
    return region;
}

std::shared_ptr<RegionAttachment> AtlasAttachmentLoader::newRegionAttachment(Skin*, const std::string& name,
                                                                             const std::string& path) {
    auto region = findRegion(path, name, "region attachment");
    auto attachment = std::make_shared<RegionAttachment>(name);
    attachment->rendererObject = region;
    PageFactors f = pageFactors(*region);
    // Unlike the meshes, a region attachment gets its coordinates through setUVs, which also takes
    // the rotate flag.
    attachment->setUVs(region->u * f.sx, region->v * f.sy, region->u2 * f.sx, region->v2 * f.sy, region->rotate);
    attachment->regionOffsetX = region->offsetX;
    attachment->regionOffsetY = region->offsetY;
    attachment->regionWidth = region->width;
    attachment->regionHeight = region->height;
    attachment->regionOriginalWidth = region->originalWidth;
    attachment->regionOriginalHeight = region->originalHeight;
    return attachment;
}

std::shared_ptr<MeshAttachment> AtlasAttachmentLoader::newMeshAttachment(Skin*, const std::string& name,
                                                                         const std::string& path) {
    auto region = findRegion(path, name, "mesh attachment");
    auto attachment = std::make_shared<MeshAttachment>(name);
    copyRegion(*attachment, region);
    return attachment;
}

std::shared_ptr<SkinnedMeshAttachment> AtlasAttachmentLoader::newSkinnedMeshAttachment(Skin*, const std::string& name,
                                                                                       const std::string& path) {
    auto region = findRegion(path, name, "skinned mesh attachment");
    auto attachment = std::make_shared<SkinnedMeshAttachment>(name);
    copyRegion(*attachment, region);
    return attachment;
}

std::shared_ptr<BoundingBoxAttachment> AtlasAttachmentLoader::newBoundingBoxAttachment(Skin*, const std::string& name) {
    return std::make_shared<BoundingBoxAttachment>(name);
}

// Rounds up to a power of two for inputs from 1 to 2^30; 0 gives 0.
Int AtlasAttachmentLoader::nextPOT(Int value) {
    // Wrapping 32-bit arithmetic: the one value that overflows (the lowest
    // Int) wraps as the integer rule says instead of being undefined.
    auto wrap = [](std::int64_t n) { return static_cast<Int>(static_cast<std::uint32_t>(n)); };
    // Subtracting one first keeps exact powers unchanged: 512 becomes 511 and ends as 512 again.
    Int v = wrap(static_cast<std::int64_t>(value) - 1);
    // Each shift copies the highest set bit further down, doubling the filled run until all lower
    // bits are set. For 600, 599 becomes 1023 and the final addition gives 1024.
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return wrap(static_cast<std::int64_t>(v) + 1);
}
