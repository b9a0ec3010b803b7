/*
 * Checks how a Skin stores attachments by slot index and name, and how attachAll changes what a
 * skeleton's slots show. The storage cases work on a bare Skin. The exchange cases start from
 * AttachAllFixture, which fills the old skin before building the skeleton, then hand a second skin
 * and the old one to attachAll and read the slots back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/RegionAttachment.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/Skin.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/Slot.h"

using skeletaltest::addBone;
using skeletaltest::addSlot;

namespace {
std::shared_ptr<Attachment> region(const char* name) { return std::make_shared<RegionAttachment>(name); }
}  // namespace

TEST(SkinTest, AttachmentsGrowSparselyAndReplaceByName) {
    Skin skin("armour");
    EXPECT_EQ(skin.toString(), "armour");
    EXPECT_TRUE(skin.attachments.empty());
    EXPECT_EQ(skin.getAttachment(0, "helmet"), nullptr);

    auto a = region("a"), b = region("b");
    skin.addAttachment(3, "helmet", a);
    // Storing at index 3 grows the empty table to 3 + 1 = 4 entries. The skipped indices stay
    // null, so code that walks the table has to check each entry before using it.
    ASSERT_EQ(skin.attachments.size(), 4u);
    EXPECT_EQ(skin.attachments[0], nullptr);
    EXPECT_EQ(skin.attachments[2], nullptr);
    EXPECT_EQ(skin.getAttachment(3, "helmet"), a);
    EXPECT_EQ(skin.getAttachment(3, "Helmet"), nullptr);
    EXPECT_EQ(skin.getAttachment(1, "helmet"), nullptr);
    // Negative and too large indices are answered with null, so callers may look up a slot the
    // skin knows nothing about.
    EXPECT_EQ(skin.getAttachment(-1, "helmet"), nullptr);
    EXPECT_EQ(skin.getAttachment(99, "helmet"), nullptr);

    skin.addAttachment(3, "helmet", b);
    EXPECT_EQ(skin.getAttachment(3, "helmet"), b);
    skin.addAttachment(3, "visor", a);
    // Replacing "helmet" kept its single key, so "visor" is the second name at this index and not
    // the third.
    EXPECT_EQ(skin.attachments[3]->size(), 2u);
}

TEST(SkinTest, RefusedAttachmentsLeaveTheSkinUnchanged) {
    EXPECT_EXCEPTION_MSG(Skin(std::nullopt), "name cannot be null.");
    Skin skin("armour");
    // Index 5 would grow the table to six entries, so the arguments have to be checked before any
    // growth for the skin to be still empty below.
    EXPECT_EXCEPTION_MSG(skin.addAttachment(5, "helmet", nullptr), "attachment cannot be null.");
    EXPECT_EXCEPTION_MSG(skin.addAttachment(-1, "helmet", region("a")), "slotIndex cannot be negative.");
    EXPECT_TRUE(skin.attachments.empty());
}

namespace {
// Slots: 0 "head" shows "face"; 1 "hand" shows nothing; 2 "belt" shows "buckle".
struct AttachAllFixture {
    AttachAllFixture() {
        addBone(*data, "root", "");
        addSlot(*data, "head", "root", "face");
        addSlot(*data, "hand", "root");
        addSlot(*data, "belt", "root", "buckle");
        data->defaultSkin = oldSkin;
        oldSkin->addAttachment(0, "face", face);
        oldSkin->addAttachment(1, "sword", region("sword"));
        oldSkin->addAttachment(2, "buckle", buckle);
        skeleton = std::make_unique<Skeleton>(data);
        // Moves the skeleton's clock to 1, which makes the age of the setup attachments 1. A swap
        // restarts that age at 0, so the cases can tell a swapped slot from an untouched one.
        skeleton->update(1);
    }
    std::shared_ptr<SkeletonData> data = std::make_shared<SkeletonData>();
    std::shared_ptr<Skin> oldSkin = std::make_shared<Skin>("default");
    std::shared_ptr<Attachment> face = region("face");
    std::shared_ptr<Attachment> buckle = region("buckle");
    std::unique_ptr<Skeleton> skeleton;
};
}  // namespace

TEST(SkinTest, AttachAllSwapsOnlyAttachmentsOfTheOldSkinThatTheNewOneHas) {
    AttachAllFixture f;
    Skin newSkin("gold");
    auto goldFace = region("face");
    newSkin.addAttachment(0, "face", goldFace);
    newSkin.addAttachment(1, "sword", region("sword"));
    // Stands for vertices left over from the old face. They belong to that attachment, so the swap
    // has to empty them.
    f.skeleton->slots[0]->attachmentVertices = FloatArray{1, 2};
    newSkin.attachAll(*f.skeleton, f.oldSkin.get());

    const Slot& head = *f.skeleton->slots[0];
    EXPECT_EQ(head.attachment, goldFace);
    EXPECT_EQ(head.get_attachmentTime(), 0);
    EXPECT_TRUE(head.attachmentVertices.empty());
    // Shows nothing: stays empty even though both skins hold a sword.
    EXPECT_EQ(f.skeleton->slots[1]->attachment, nullptr);
    // The new skin has no buckle: the old one stays.
    EXPECT_EQ(f.skeleton->slots[2]->attachment, f.buckle);
}

TEST(SkinTest, AttachAllMatchesByIdentityNotContents) {
    AttachAllFixture f;
    // Same skin name and same attachment name as the old skin, but another object. The slot holds
    // f.face, which this skin does not contain, so nothing may be swapped.
    Skin lookalike("default");
    lookalike.addAttachment(0, "face", region("face"));
    Skin newSkin("gold");
    newSkin.addAttachment(0, "face", region("face"));
    newSkin.attachAll(*f.skeleton, &lookalike);
    EXPECT_EQ(f.skeleton->slots[0]->attachment, f.face);

    Skin empty("empty");
    newSkin.attachAll(*f.skeleton, &empty);
    // A null old skin is accepted and matches nothing, just like the empty one.
    newSkin.attachAll(*f.skeleton, nullptr);
    EXPECT_EQ(f.skeleton->slots[0]->attachment, f.face);
    EXPECT_EQ(f.skeleton->slots[0]->get_attachmentTime(), 1);
}
