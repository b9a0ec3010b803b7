/*
 * Checks a slot's life inside a skeleton: its setup pose on construction, and how its attachment,
 * attachment time and deformation vertices change together. The attachment time is read against
 * the skeleton's clock, so the tests advance it with Skeleton::update and not through the slot.
 */
#include <gtest/gtest.h>

#include <memory>

#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/RegionAttachment.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/Skin.h"
#include "skeletal/data/SlotData.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/Slot.h"

using skeletaltest::addBone;
using skeletaltest::addSlot;

namespace {
// Gives one slot an attachment that exists, one no name, and one a name that no skin holds; the
// last two both end up showing nothing. The colour is changed before the skeleton is built, since
// slots take their setup pose on construction.
struct SlotFixture {
    SlotFixture() {
        addBone(*data, "root", "");
        auto slotData = addSlot(*data, "body", "root", "torso");
        slotData->r = 0.5;
        addSlot(*data, "empty", "root");
        addSlot(*data, "missing", "root", "nowhere");
        data->defaultSkin = std::make_shared<Skin>("default");
        data->defaultSkin->addAttachment(0, "torso", torso);
        skeleton = std::make_unique<Skeleton>(data);
    }
    std::shared_ptr<SkeletonData> data = std::make_shared<SkeletonData>();
    std::shared_ptr<RegionAttachment> torso = std::make_shared<RegionAttachment>("torso");
    std::unique_ptr<Skeleton> skeleton;
};
}  // namespace

TEST(SlotTest, ConstructorChecksArgumentsAndTakesTheSetupPose) {
    SlotFixture f;
    // Both arguments are null, so the message shows that data is checked before bone.
    EXPECT_EXCEPTION_MSG(Slot(nullptr, nullptr), "data cannot be null.");
    EXPECT_EXCEPTION_MSG(Slot(f.data->slots[0], nullptr), "bone cannot be null.");
    const Slot& body = *f.skeleton->slots[0];
    EXPECT_EQ(body.attachment, f.torso);
    EXPECT_EQ(body.r, 0.5);
    EXPECT_EQ(body.a, 1);
    EXPECT_EQ(f.skeleton->slots[1]->attachment, nullptr);
    EXPECT_EQ(f.skeleton->slots[2]->attachment, nullptr);
    EXPECT_EQ(body.toString(), "body");
}

TEST(SlotTest, SettingAnAttachmentRestartsItsTimeAndEmptiesTheDeformation) {
    SlotFixture f;
    Slot& body = *f.skeleton->slots[0];
    f.skeleton->update(0.5);
    EXPECT_DOUBLE_EQ(body.get_attachmentTime(), 0.5);
    body.attachmentVertices = FloatArray{1, 2, 3};
    // The same attachment is set again, which still restarts the time and drops the vertices.
    EXPECT_EQ(body.set_attachment(f.torso), f.torso);
    EXPECT_EQ(body.get_attachmentTime(), 0);
    EXPECT_TRUE(body.attachmentVertices.empty());

    // Acts like moving the start back: at skeleton time 0.5 an age of 2 means a start at -1.5, so
    // at 0.75 the age is 2.25.
    EXPECT_EQ(body.set_attachmentTime(2), 2);
    EXPECT_DOUBLE_EQ(body.get_attachmentTime(), 2);
    f.skeleton->update(0.25);
    EXPECT_DOUBLE_EQ(body.get_attachmentTime(), 2.25);

    body.set_attachment(nullptr);
    body.r = 0;
    body.setToSetupPose();
    EXPECT_EQ(body.attachment, f.torso);
    EXPECT_EQ(body.r, 0.5);
    EXPECT_EQ(&body.get_skeleton(), f.skeleton.get());
}
