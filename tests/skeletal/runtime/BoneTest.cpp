/*
 * Checks how a bone derives its world position, rotation, scale and flips from its own values, its
 * parent and the skeleton, and how points are converted between local and world space. Each case
 * builds a skeleton of a root and one child, changes flags or scales and updates the bones by
 * hand. The child reads the world values of its parent, so the root has to be updated first
 * whenever it has changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/BoneData.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Skeleton.h"

using skeletaltest::addBone;

namespace {
// Bone::yDown is program-wide; every case sets it and puts it back.
class BoneTest : public testing::Test {
protected:
    void SetUp() override {
        savedYDown = Bone::yDown;
        Bone::yDown = true;
        data = std::make_shared<SkeletonData>();
        // The root stands at 10, 20; the child stands 5 along the root's x axis and is turned by
        // 30 degrees. The expected numbers below follow from these values.
        addBone(*data, "root", "", 10, 20);
        addBone(*data, "child", "root", 5, 0, 30);
    }
    void TearDown() override { Bone::yDown = savedYDown; }

    // Builds the skeleton without updating any world transform. Calling it again destroys the
    // earlier skeleton, and references into that one become invalid.
    Skeleton& pose() {
        skeleton = std::make_unique<Skeleton>(data);
        return *skeleton;
    }

    bool savedYDown = false;
    std::shared_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
};

struct Matrix {
    Float worldX, worldY, m00, m01, m10, m11;
};

void expectWorld(const Bone& bone, const Matrix& m) {
    // The tolerance fits expected values written with seven decimals, such as 0.8660254 for the
    // cosine of 30 degrees.
    EXPECT_NEAR(bone.worldX, m.worldX, 1e-7);
    EXPECT_NEAR(bone.worldY, m.worldY, 1e-7);
    EXPECT_NEAR(bone.m00, m.m00, 1e-7);
    EXPECT_NEAR(bone.m01, m.m01, 1e-7);
    EXPECT_NEAR(bone.m10, m.m10, 1e-7);
    EXPECT_NEAR(bone.m11, m.m11, 1e-7);
}
}  // namespace

TEST_F(BoneTest, ConstructorChecksArgumentsAndLeavesTheWorldAtZero) {
    Skeleton& skeleton = pose();
    EXPECT_EXCEPTION_MSG(Bone(nullptr, nullptr, nullptr), "data cannot be null.");
    EXPECT_EXCEPTION_MSG(Bone(data->bones[0], nullptr, nullptr), "skeleton cannot be null.");
    const Bone& child = *skeleton.bones[1];
    EXPECT_EQ(child.parent, skeleton.bones[0]);
    EXPECT_EQ(child.rotation, 30);
    EXPECT_EQ(child.rotationIK, 30);
    EXPECT_EQ(child.scaleX, 1);
    // World values stay at zero until the first update, although the local scale already starts at
    // 1.
    EXPECT_EQ(child.worldScaleX, 0);
    EXPECT_EQ(child.m00, 0);
    EXPECT_EQ(child.toString(), "child");
}

TEST_F(BoneTest, RootWorldTransformFollowsSkeletonFlipsAndYDown) {
    Skeleton& skeleton = pose();
    Bone& root = *skeleton.bones[0];
    root.updateWorldTransform();
    // yDown negates the y position and the second row of the matrix: 20 becomes -20 and m11
    // becomes -1.
    expectWorld(root, {10, -20, 1, 0, 0, -1});
    // The value is negative zero, which EXPECT_NEAR cannot tell from zero, so the sign is checked
    // separately.
    EXPECT_TRUE(std::signbit(root.m01));

    // flipY and yDown cancel each other out, so the y values are positive again.
    skeleton.flipY = true;
    root.updateWorldTransform();
    expectWorld(root, {10, 20, 1, 0, 0, 1});

    skeleton.flipY = false;
    skeleton.flipX = true;
    root.updateWorldTransform();
    expectWorld(root, {-10, -20, -1, 0, 0, -1});
    EXPECT_TRUE(root.worldFlipX);

    Bone::yDown = false;
    skeleton.flipX = false;
    root.updateWorldTransform();
    expectWorld(root, {10, 20, 1, 0, 0, 1});
}

TEST_F(BoneTest, ChildCombinesPositionRotationAndFlipsWithItsParent) {
    Skeleton& skeleton = pose();
    Bone& root = *skeleton.bones[0];
    Bone& child = *skeleton.bones[1];
    root.updateWorldTransform();
    child.updateWorldTransform();
    // The position is 10 + 5 = 15 with y unchanged, since the offset runs along the root's x axis.
    // The matrix holds the cosine and sine of 30 degrees, with the second row negated by yDown.
    expectWorld(child, {15, -20, 0.8660254, -0.5, -0.5, -0.8660254});
    EXPECT_EQ(child.worldRotation, 30);

    // The world rotation is built from rotationIK, not from rotation, so this is the value to
    // change here.
    root.rotationIK = 45;
    root.scaleX = root.scaleY = 2;
    // The flags lie in the shared bone data and are read at each update, so they take effect
    // without building a new skeleton. With both off, the child keeps its own 30 degrees and scale
    // 1.
    data->bones[1]->inheritRotation = false;
    data->bones[1]->inheritScale = false;
    root.updateWorldTransform();
    child.updateWorldTransform();
    EXPECT_EQ(child.worldRotation, 30);
    EXPECT_EQ(child.worldScaleX, 1);
    EXPECT_EQ(child.worldScaleY, 1);

    data->bones[1]->inheritRotation = true;
    data->bones[1]->inheritScale = true;
    child.updateWorldTransform();
    // The root's 45 is added to the child's 30, and its scale of 2 multiplies the child's 1.
    EXPECT_EQ(child.worldRotation, 75);
    EXPECT_EQ(child.worldScaleX, 2);

    root.flipX = true;
    child.flipX = true;
    root.updateWorldTransform();
    child.updateWorldTransform();
    EXPECT_TRUE(root.worldFlipX);
    // Two flips cancel out: the child is flipped inside a parent that is flipped already.
    EXPECT_FALSE(child.worldFlipX);
}

TEST_F(BoneTest, WorldToLocalUndoesLocalToWorldForEveryFlip) {
    Skeleton& skeleton = pose();
    Bone& root = *skeleton.bones[0];
    Bone& child = *skeleton.bones[1];
    root.scaleX = root.scaleY = 1.5;
    // The four low bits of the counter switch one flag each, so 16 rounds cover every combination
    // of skeleton flipX, skeleton flipY, child flipY and yDown.
    for (int flips = 0; flips < 16; flips++) {
        skeleton.flipX = flips & 1;
        skeleton.flipY = flips & 2;
        child.flipY = flips & 4;
        Bone::yDown = flips & 8;
        root.updateWorldTransform();
        child.updateWorldTransform();
        FloatArray point{3, -7};
        child.localToWorld(point);
        // Both calls write their result into the array they are given, so the second one starts
        // from the world point and has to arrive back at 3, -7.
        child.worldToLocal(point);
        EXPECT_NEAR(point[0], 3, 1e-9) << flips;
        EXPECT_NEAR(point[1], -7, 1e-9) << flips;
    }
    FloatArray local{2, 0};
    root.updateWorldTransform();
    child.updateWorldTransform();
    child.localToWorld(local);
    // A local point 2, 0 is the bone's world position plus twice the first matrix column. The
    // flags of the last round, all four on, still apply here.
    EXPECT_NEAR(local[0], child.worldX + 2 * child.m00, 1e-12);
    EXPECT_NEAR(local[1], child.worldY + 2 * child.m10, 1e-12);
    // A short array is read as zeros and grown, never overrun.
    FloatArray empty;
    child.worldToLocal(empty);
    EXPECT_EQ(empty.length(), 2);
}
