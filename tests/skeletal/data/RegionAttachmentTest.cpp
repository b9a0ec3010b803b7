/*
 * Checks the corners of a region attachment and the points of a bounding box. For a region, the
 * packing and placement fields are set first, updateOffset turns them into eight corner values in
 * bone space, and computeWorldVertices carries those through the bone's matrix and position. A
 * changed field has no effect on the corners until updateOffset runs again. Bounding boxes have no
 * such step: their vertices go straight through the bone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/ArrayUtils.h"
#include "skeletal/data/BoundingBoxAttachment.h"
#include "skeletal/data/RegionAttachment.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Skeleton.h"

namespace {
// A bone with the identity matrix at world (5, 7).
struct IdentityBone {
    // Sets the world values directly, without a transform update. The bone pointer refers into the
    // skeleton, which must stay alive as long as it is used.
    IdentityBone() {
        skeletaltest::addBone(*data, "root", "");
        skeleton = std::make_unique<Skeleton>(data);
        bone = skeleton->bones[0].get();
        bone->m00 = bone->m11 = 1;
        bone->worldX = 5;
        bone->worldY = 7;
    }
    std::shared_ptr<SkeletonData> data = std::make_shared<SkeletonData>();
    std::unique_ptr<Skeleton> skeleton;
    Bone* bone = nullptr;
};

struct Packing {
    // The field order matters, as the cases fill this struct by position: size, offset, packed
    // size, then original size.
    Float width, height, offsetX, offsetY, regionWidth, regionHeight, originalWidth, originalHeight;
};

// Copies the fields and computes nothing, so the corners keep their old values until updateOffset
// is called.
void pack(RegionAttachment& region, const Packing& p) {
    region.width = p.width;
    region.height = p.height;
    region.regionOffsetX = p.offsetX;
    region.regionOffsetY = p.offsetY;
    region.regionWidth = p.regionWidth;
    region.regionHeight = p.regionHeight;
    region.regionOriginalWidth = p.originalWidth;
    region.regionOriginalHeight = p.originalHeight;
}
}  // namespace

TEST(RegionAttachmentTest, NewAttachmentHasEightZeroCornersAndWhiteColour) {
    RegionAttachment region("arm");
    EXPECT_EQ(region.offset, ArrayUtils::allocFloat(8));
    EXPECT_EQ(region.uvs, ArrayUtils::allocFloat(8));
    EXPECT_EQ(region.scaleX * region.scaleY * region.r * region.g * region.b * region.a, 1);
    EXPECT_FALSE(region.path.has_value());
    EXPECT_EQ(region.rendererObject, nullptr);
    EXPECT_EQ(region.toString(), "arm");
}

TEST(RegionAttachmentTest, SetUVsOrdersCornersByRotation) {
    RegionAttachment region("arm");
    region.setUVs(0.25, 0.5, 0.75, 1.0, false);
    // Corners run (u, v2), (u, v), (u2, v), (u2, v2), the same order as the offsets.
    skeletaltest::expectArray(region.uvs, {0.25, 1.0, 0.25, 0.5, 0.75, 0.5, 0.75, 1.0});
    region.setUVs(0.25, 0.5, 0.75, 1.0, true);
    // Rotation keeps the same four pairs but moves each one a corner onward: the first corner now
    // takes what was the last, (0.75, 1.0).
    skeletaltest::expectArray(region.uvs, {0.75, 1.0, 0.25, 1.0, 0.25, 0.5, 0.75, 0.5});
}

TEST(RegionAttachmentTest, UpdateOffsetPlacesThePackedRectangleInsideTheImage) {
    // The first case is centred on its position: x runs from 10 - 50 = -40 to 60. In the second,
    // an image of 100 by 50 is drawn at 200 by 100, a scale of 2, so the left edge is -100 + 10 *
    // 2 = -80 and the right edge is -80 + 80 * 2 = 80.
    struct Case {
        Packing packing;
        Float x, y, rotation;
        FloatArray expected;
    } cases[] = {
        {{100, 50, 0, 0, 100, 50, 100, 50}, 10, 20, 0, {-40, -5, -40, 45, 60, 45, 60, -5}},
        {{200, 100, 10, 5, 80, 40, 100, 50}, 0, 0, 0, {-80, -40, -80, 40, 80, 40, 80, -40}},
        // A quarter turn: corner 1 (-50, -25) goes to (25, -50).
        {{100, 50, 0, 0, 100, 50, 100, 50}, 0, 0, 90, {25, -50, -25, -50, -25, 50, 25, 50}},
    };
    for (const auto& c : cases) {
        RegionAttachment region("arm");
        pack(region, c.packing);
        region.x = c.x;
        region.y = c.y;
        region.rotation = c.rotation;
        region.updateOffset();
        skeletaltest::expectArray(region.offset, c.expected);
    }
}

TEST(RegionAttachmentTest, WorldCornersFollowTheBoneAndTheDrawPosition) {
    IdentityBone b;
    RegionAttachment region("arm");
    pack(region, {100, 50, 0, 0, 100, 50, 100, 50});
    region.x = 10;
    region.y = 20;
    region.updateOffset();
    FloatArray world;
    region.computeWorldVertices(0, 0, *b.bone, world);
    // Corner 0 is (-40, -5) in bone space, and the bone at (5, 7) brings it to (-35, 2).
    skeletaltest::expectArray(world, {-35, 2, -35, 52, 65, 52, 65, 2});
    region.computeWorldVertices(1, 2, *b.bone, world);
    skeletaltest::expectArray(world, {-34, 4, -34, 54, 66, 54, 66, 4});

    // A turned and scaled bone: m = [[0, -2], [2, 0]].
    b.bone->m00 = 0;
    b.bone->m01 = -2;
    b.bone->m10 = 2;
    b.bone->m11 = 0;
    // Ten values, two more than the corners need: the trailing 9 and 42 must survive the call.
    FloatArray longer{9, 9, 9, 9, 9, 9, 9, 9, 9, 42};
    region.computeWorldVertices(0, 0, *b.bone, longer);
    // Corner 0, (-40, -5), gives x = 5 + 0 * -40 + -2 * -5 = 15 and y = 7 + 2 * -40 + 0 * -5 =
    // -73.
    skeletaltest::expectArray(longer,
                              {5 + 10, 7 - 80, 5 - 90, 7 - 80, 5 - 90, 7 + 120, 5 + 10, 7 + 120, 9, 42});
}

TEST(RegionAttachmentTest, UnpackedSizeZeroMakesTheAttachmentUndrawable) {
    RegionAttachment region("arm");
    pack(region, {100, 50, 0, 0, 100, 50, 100, 50});
    region.updateOffset();
    EXPECT_TRUE(region.isDrawable());
    // An atlas "orig: 0, 0" line.
    pack(region, {100, 50, 0, 0, 100, 50, 0, 0});
    // The scale divides by the original size, so a size of zero leaves corners that are not
    // finite.
    region.updateOffset();
    EXPECT_FALSE(region.isDrawable());
    // Restores good corners first, so that the infinite texture coordinate alone causes the second
    // refusal.
    pack(region, {100, 50, 0, 0, 100, 50, 100, 50});
    region.updateOffset();
    region.setUVs(0, 0, INFINITY, 1, false);
    EXPECT_FALSE(region.isDrawable());
}

TEST(BoundingBoxAttachmentTest, WorldPointsFollowTheBoneAndEmptyBoxWritesNothing) {
    IdentityBone b;
    BoundingBoxAttachment box("hit");
    FloatArray world{1, 2, 3};
    // A box without vertices leaves the array as it was, even its odd length of three.
    box.computeWorldVertices(0, 0, *b.bone, world);
    skeletaltest::expectArray(world, {1, 2, 3});

    box.vertices = FloatArray{0, 0, 10, 0, 10, 10};
    FloatArray empty;
    box.computeWorldVertices(1, 1, *b.bone, empty);
    // The empty array grows to six values. The last point is 5 + 1 + 10 = 16 and 7 + 1 + 10 = 18.
    skeletaltest::expectArray(empty, {6, 8, 16, 8, 16, 18});
    EXPECT_EXCEPTION_MSG(BoundingBoxAttachment(std::nullopt), "name cannot be null.");
}
