/*
 * Checks the one-bone and two-bone IK solvers on a posed chain, first by direct calls and then
 * through a constraint built from data. The solvers take a target, a bend direction and a mix, and
 * leave their answer in rotationIK, blended from the animated rotation. The fixture poses the
 * chain once, so a test that changes a rotation still solves against the world transforms from
 * setup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/IkConstraintData.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/IkConstraint.h"
#include "skeletal/runtime/Skeleton.h"

using skeletaltest::addBone;

namespace {
// A root parent at (0, 0) and its direct child at local (10, 0) of length
// 10, posed with y up.
class IkConstraintTest : public testing::Test {
protected:
    void SetUp() override {
        // yDown is shared by all bones, so its old value is kept for TearDown to put back.
        savedYDown = Bone::yDown;
        Bone::yDown = false;
        addBone(*data, "parent", "", 0, 0, 0, 10);
        addBone(*data, "child", "parent", 10, 0, 0, 10);
        skeleton = std::make_unique<Skeleton>(data);
        parent = skeleton->bones[0].get();
        child = skeleton->bones[1].get();
        pose();
    }
    void TearDown() override { Bone::yDown = savedYDown; }

    void pose() {
        // Parent first: the child's world transform is built on it.
        parent->updateWorldTransform();
        child->updateWorldTransform();
    }

    bool savedYDown = false;
    std::shared_ptr<SkeletonData> data = std::make_shared<SkeletonData>();
    std::unique_ptr<Skeleton> skeleton;
    // Borrowed from skeleton, which must outlive both pointers.
    Bone* parent = nullptr;
    Bone* child = nullptr;
};
}  // namespace

TEST_F(IkConstraintTest, TwoBoneChainReachesTheTarget) {
    struct Case {
        Float targetX, targetY;
        Int bend;
        Float alpha;
        Float parentIK, childIK;
    } cases[] = {
        {10, 10, 1, 1, 0, 90},
        {10, 10, -1, 1, 90, -90},
        {10, 10, 1, 0.5, 0, 45},
        {30, 0, 1, 1, 0, 0},   // out of reach: straight towards it
        {0, 20, 1, 1, 90, 0},
    };
    for (const auto& c : cases) {
        // Rows don't affect each other, because the blend starts from rotation and not from the
        // last rotationIK: the third row gives 0 + 90 * 0.5 = 45 although the second left -90.
        IkConstraint::apply2(*parent, *child, c.targetX, c.targetY, c.bend, c.alpha);
        EXPECT_NEAR(parent->rotationIK, c.parentIK, 1e-9) << c.targetX << "," << c.targetY << " bend " << c.bend;
        EXPECT_NEAR(child->rotationIK, c.childIK, 1e-9) << c.targetX << "," << c.targetY << " bend " << c.bend;
    }
}

TEST_F(IkConstraintTest, ZeroAlphaRestoresTheAnimatedRotations) {
    parent->rotation = 12;
    child->rotation = -7;
    parent->rotationIK = 50;
    child->rotationIK = 60;
    IkConstraint::apply2(*parent, *child, 10, 10, 1, 0);
    EXPECT_EQ(parent->rotationIK, 12);
    EXPECT_EQ(child->rotationIK, -7);
}

TEST_F(IkConstraintTest, ChildWithoutLengthTurnsOnlyTheChild) {
    // The skeleton already exists, yet the solver sees this change through the shared bone data.
    data->bones[1]->length = 0;
    parent->rotationIK = 33;
    IkConstraint::apply2(*parent, *child, 0, 10, 1, 1);
    EXPECT_EQ(parent->rotationIK, 33);
    // 90 is the target's direction from the parent's origin; from the child's, at (10, 0), it
    // would be 135.
    EXPECT_NEAR(child->rotationIK, 90, 1e-9);
}

TEST_F(IkConstraintTest, ParentRotationWrapsOnce) {
    // (parentAngle - offset) is 10 degrees; a parent rotation of -180 makes
    // the raw turn 190, which wraps to -170.
    parent->rotation = -180;
    Float angle = 10 / IkConstraint::radDeg;
    IkConstraint::apply2(*parent, *child, 30 * std::cos(angle), 30 * std::sin(angle), 1, 0.5);
    // Half mix exposes the wrap: -180 - 85 = -265, where an unwrapped 190 would give -85. The
    // result itself isn't brought back into range.
    EXPECT_NEAR(parent->rotationIK, -180 - 170 * 0.5, 1e-9);
}

TEST_F(IkConstraintTest, OneBoneChainPointsAtTheTarget) {
    parent->rotation = 0;
    IkConstraint::apply1(*parent, 0, 10, 1);
    EXPECT_NEAR(parent->rotationIK, 90, 1e-9);
    parent->rotation = 10;
    IkConstraint::apply1(*parent, 0, 10, 0.5);
    // Halfway from 10 to 90.
    EXPECT_NEAR(parent->rotationIK, 50, 1e-9);
}

TEST_F(IkConstraintTest, ConstructorFindsBonesAndApplyNeedsOneOrTwo) {
    auto ik = std::make_shared<IkConstraintData>("reach");
    ik->bones = {data->bones[0], data->bones[1]};
    ik->target = data->bones[1];
    ik->bendDirection = -1;
    ik->mix = 0.25;
    IkConstraint constraint(ik, skeleton.get());
    EXPECT_EQ(constraint.bones[0].get(), parent);
    EXPECT_EQ(constraint.target.get(), child);
    EXPECT_EQ(constraint.bendDirection, -1);
    EXPECT_EQ(constraint.mix, 0.25);
    EXPECT_EQ(constraint.toString(), "reach");
    // Both arguments are null here, so data is checked before skeleton.
    EXPECT_EXCEPTION_MSG(IkConstraint(nullptr, nullptr), "data cannot be null.");
    EXPECT_EXCEPTION_MSG(IkConstraint(ik, nullptr), "skeleton cannot be null.");

    ik->bones.push_back(data->bones[0]);
    IkConstraint three(ik, skeleton.get());
    // Marker values: any solve would overwrite them.
    parent->rotationIK = 5;
    child->rotationIK = 6;
    three.apply();
    EXPECT_EQ(parent->rotationIK, 5);
    EXPECT_EQ(child->rotationIK, 6);

    // A constraint without a target does nothing rather than crash.
    ik->bones = {data->bones[0]};
    ik->target = nullptr;
    IkConstraint aimless(ik, skeleton.get());
    aimless.apply();
    EXPECT_EQ(parent->rotationIK, 5);
}
