/*
 * Checks how AtlasAttachmentLoader turns atlas regions into attachments. Most tests write a small
 * atlas text for a chosen page size, parse it with a recording texture loader, and ask for
 * attachments by path. The results are compared with values worked out from that text, including
 * the scaling for page sizes that are not powers of two. Lookups that fail must name both the path
 * and the attachment.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/ArrayUtils.h"
#include "skeletal/data/Atlas.h"
#include "skeletal/data/AtlasAttachmentLoader.h"
#include "skeletal/data/AtlasRegion.h"
#include "skeletal/data/BoundingBoxAttachment.h"
#include "skeletal/data/MeshAttachment.h"
#include "skeletal/data/RecordingTextureLoader.h"
#include "skeletal/data/RegionAttachment.h"
#include "skeletal/data/SkinnedMeshAttachment.h"

namespace {
// One page of the given size holding "arm" at a quarter across and half down
// (for 1024 by 512: u 0.25, v 0.5, u2 0.5, v2 0.75), and "leg" rotated.
std::shared_ptr<Atlas> atlasOfSize(Int width, Int height) {
    // The cast drops any fraction, so page sizes divisible by four keep the quarter shares exact.
    auto at = [](Int size, double share) { return std::to_string(static_cast<Int>(size * share)); };
    std::string text = "page.png\nsize: " + std::to_string(width) + ", " + std::to_string(height) +
                       "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                       "arm\nrotate: false\nxy: " + at(width, 0.25) + ", " + at(height, 0.5) +
                       "\nsize: " + at(width, 0.25) + ", " + at(height, 0.25) +
                       "\norig: 300, 200\noffset: 3, 4\nindex: -1\n"
                       "leg\nrotate: true\nxy: 0, 0\nsize: 8, 16\norig: 8, 16\noffset: 0, 0\nindex: -1\n";
    return std::make_shared<Atlas>(text, std::make_shared<RecordingTextureLoader>());
}

}  // namespace

// Exact powers of two stay as they are, and zero and -5 give 0. The largest power of two an Int
// holds is 1 << 30, so one more would round up to 2^31, which comes out as the minimum Int.
TEST(AtlasAttachmentLoaderTest, NextPotRoundsUpToAPowerOfTwo) {
    struct Case {
        Int in, out;
    } cases[] = {{1, 1},       {2, 2},       {3, 4},       {5, 8}, {1000, 1024}, {1024, 1024},
                 {1025, 2048}, {0, 0},       {-5, 0},      {1 << 30, 1 << 30},
                 {(1 << 30) + 1, std::numeric_limits<Int>::min()},
                 {std::numeric_limits<Int>::min(), std::numeric_limits<Int>::min()}};
    for (const auto& c : cases) EXPECT_EQ(AtlasAttachmentLoader::nextPOT(c.in), c.out) << c.in;
}

TEST(AtlasAttachmentLoaderTest, RegionAttachmentTakesTheRegionByPathAndKeepsItsName) {
    auto atlas = atlasOfSize(1024, 512);
    AtlasAttachmentLoader loader(atlas);
    // The attachment name and the region path differ on purpose: the region must be found by "arm"
    // while the attachment is called "leftArm".
    auto attachment = loader.newRegionAttachment(nullptr, "leftArm", "arm");
    EXPECT_EQ(attachment->name, "leftArm");
    EXPECT_EQ(attachment->rendererObject, atlas->findRegion("arm"));
    // Corners run (u, v2), (u, v), (u2, v), (u2, v2).
    skeletaltest::expectArray(attachment->uvs, {0.25, 0.75, 0.25, 0.5, 0.5, 0.5, 0.5, 0.75}, 1e-12);
    EXPECT_EQ(attachment->regionOffsetX, 3);
    EXPECT_EQ(attachment->regionOffsetY, 4);
    // The packed size is a quarter of 1024 by a quarter of 512, while the original size comes from
    // the orig line.
    EXPECT_EQ(attachment->regionWidth, 256);
    EXPECT_EQ(attachment->regionHeight, 128);
    EXPECT_EQ(attachment->regionOriginalWidth, 300);
    EXPECT_EQ(attachment->regionOriginalHeight, 200);
    // updateOffset is left to the reader.
    EXPECT_EQ(attachment->offset, ArrayUtils::allocFloat(8));

    auto leg = loader.newRegionAttachment(nullptr, "leg", "leg");
    const AtlasRegion& region = *atlas->findRegion("leg");
    // A rotated region lists the same four corners moved along by one vertex, starting at (u2, v2)
    // instead of (u, v2).
    skeletaltest::expectArray(
        leg->uvs, {region.u2, region.v2, region.u, region.v2, region.u, region.v, region.u2, region.v},
        1e-12);
}

TEST(AtlasAttachmentLoaderTest, PagesThatAreNotPowersOfTwoScaleTheCoordinates) {
    AtlasAttachmentLoader loader(atlasOfSize(1000, 500));
    auto mesh = loader.newMeshAttachment(nullptr, "cloth", "arm");
    // The arm starts at 250, 250 on a 1000 by 500 page, which rounds up to 1024 by 512: 250 / 1024
    // = 0.244140625 and 250 / 512 = 0.48828125.
    EXPECT_EQ(mesh->regionU, 0.244140625);
    EXPECT_EQ(mesh->regionV, 0.48828125);
    EXPECT_FALSE(mesh->regionRotate);
    EXPECT_EQ(mesh->regionOriginalWidth, 300);

    auto skinned = loader.newSkinnedMeshAttachment(nullptr, "cape", "leg");
    EXPECT_TRUE(skinned->regionRotate);
    // Rotation swaps the extents on the page: the 8 by 16 leg covers 16 across and 8 down, while
    // regionWidth below stays the unswapped 8.
    EXPECT_EQ(skinned->regionU2, 16.0 / 1024);
    EXPECT_EQ(skinned->regionV2, 8.0 / 512);
    EXPECT_EQ(skinned->regionWidth, 8);
}

TEST(AtlasAttachmentLoaderTest, MissingRegionsRaiseNamingPathAndAttachment) {
    AtlasAttachmentLoader loader(atlasOfSize(64, 64));
    EXPECT_SKELETAL_ERROR(loader.newRegionAttachment(nullptr, "leftArm", "wing"),
                          "Region not found in atlas: wing (region attachment: leftArm)");
    EXPECT_SKELETAL_ERROR(loader.newMeshAttachment(nullptr, "cloth", "wing"),
                          "Region not found in atlas: wing (mesh attachment: cloth)");
    // "Arm" fails although the atlas holds "arm", because the lookup is case-sensitive.
    EXPECT_SKELETAL_ERROR(loader.newSkinnedMeshAttachment(nullptr, "cape", "Arm"),
                          "Region not found in atlas: Arm (skinned mesh attachment: cape)");
    // Bounding boxes need no region, so a name that the atlas lacks raises nothing.
    EXPECT_EQ(loader.newBoundingBoxAttachment(nullptr, "no region at all")->name, "no region at all");
    // The null check raises the Exception kind, not the SkeletalError used for missing regions.
    EXPECT_EXCEPTION_MSG(AtlasAttachmentLoader(nullptr), "atlas cannot be null.");
}
