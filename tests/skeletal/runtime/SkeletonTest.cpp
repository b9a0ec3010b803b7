/*
 * Builds small skeleton data sets in memory and checks what a Skeleton makes of them: how bones
 * are split into update lists around IK constraints, how skins and slots resolve attachment names,
 * what lookups return or raise, and how long parts live. The data is filled first and the Skeleton
 * constructed afterwards, because the constructor turns bones, slots and constraints into runtime
 * objects. The order in which data is added matters throughout: it fixes slot indices, decides
 * whether a parent is found, and sets which update lists a constraint's bones land in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/IkConstraintData.h"
#include "skeletal/data/RegionAttachment.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/Skin.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/IkConstraint.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/Slot.h"

using skeletaltest::addBone;
using skeletaltest::addSlot;

namespace {
// Looks the bones and the target up by name at the time of the call, so they have to be in the
// data already. The order of calls is the order of the constraints, which the update lists depend
// on.
void addConstraint(SkeletonData& data, const std::string& name, const std::vector<std::string>& bones,
                   const std::string& target) {
    auto ik = std::make_shared<IkConstraintData>(name);
    for (const auto& bone : bones) ik->bones.push_back(data.findBone(bone));
    ik->target = data.findBone(target);
    data.ikConstraints.push_back(ik);
}

std::vector<std::vector<std::string>> cacheNames(const Skeleton& skeleton) {
    std::vector<std::vector<std::string>> names;
    for (const auto& list : skeleton._boneCache) {
        // The entry is opened before any bone is read, so a list without bones still shows as {}
        // and later lists keep their index.
        names.emplace_back();
        for (const auto& bone : list) names.back().push_back(bone->toString());
    }
    return names;
}

using Names = std::vector<std::vector<std::string>>;
}  // namespace

// Each constraint adds one list to the first. A bone in constraint i, or hanging below such a
// bone, goes into lists i and i + 1, so it is updated both before and after that constraint; the
// rest stay in list 0. The nearest constrained bone upwards decides: in the last case lower
// belongs to constraint 0 and lands in lists 0 and 1 although upper above it belongs to constraint
// 1, while hat follows root into lists 1 and 2.
TEST(SkeletonTest, UpdateCacheOrdersBonesAroundEachConstraint) {
    struct Case {
        const char* label;
        std::vector<std::vector<std::string>> constraints;
        // Leaves out the target bone, which the loop takes off list 0 before comparing.
        Names expected;
    };
    // Hierarchy: root > upper > lower > hand, root > hat.
    const Case cases[] = {
        {"no constraints", {}, {{"root", "upper", "lower", "hand", "hat"}}},
        {"arm chain", {{"upper", "lower"}}, {{"root", "upper", "lower", "hand", "hat"}, {"upper", "lower", "hand"}}},
        {"one bone", {{"lower"}}, {{"root", "upper", "lower", "hand", "hat"}, {"lower", "hand"}}},
        {"no bones", {{}}, {{"root", "upper", "lower", "hand", "hat"}, {}}},
        {"order decides",
         {{"lower", "hand"}, {"root", "upper"}},
         {{"lower", "hand"}, {"root", "upper", "lower", "hand", "hat"}, {"root", "upper", "hat"}}},
    };
    for (const auto& c : cases) {
        auto data = std::make_shared<SkeletonData>();
        addBone(*data, "root", "");
        addBone(*data, "upper", "root");
        addBone(*data, "lower", "upper");
        addBone(*data, "hand", "lower");
        addBone(*data, "hat", "root");
        addBone(*data, "target", "");
        for (std::size_t i = 0; i < c.constraints.size(); i++)
            addConstraint(*data, "ik" + std::to_string(i), c.constraints[i], "target");
        Skeleton skeleton(data);
        Names names = cacheNames(skeleton);
        // The free target bone always ends list 0.
        ASSERT_FALSE(names.empty());
        ASSERT_EQ(names[0].back(), "target") << c.label;
        names[0].pop_back();
        EXPECT_EQ(names, c.expected) << c.label;
    }
}

// The targets are chain bones themselves here, which does not change their lists: a is the target
// of the first constraint but a bone of the second, so it is in lists 1 and 2 and not in list 0.
TEST(SkeletonTest, UpdateCacheMatchesTheFourBoneChainExample) {
    auto data = std::make_shared<SkeletonData>();
    addBone(*data, "a", "");
    addBone(*data, "b", "a");
    addBone(*data, "c", "b");
    addBone(*data, "d", "c");
    addConstraint(*data, "first", {"c", "d"}, "a");
    addConstraint(*data, "second", {"a", "b"}, "d");
    Skeleton skeleton(data);
    EXPECT_EQ(cacheNames(skeleton), (Names{{"c", "d"}, {"a", "b", "c", "d"}, {"a", "b"}}));
}

// With both rotations at 0 the chain lies along x and the hand is at 10 + 10 = 20. Turning lower
// by 90 degrees about (10, 0) brings the hand to (10, 10), the target, while upper stays at 0. The
// solved angle goes to rotationIK; rotation keeps the animated one.
TEST(SkeletonTest, WorldPassAppliesIkBetweenTheTwoUpdatesOfTheChain) {
    bool savedYDown = Bone::yDown;
    // yDown is static and shared by all bones, so the test puts the old value back at its end. The
    // checks in between are EXPECTs, which do not leave the test early when they fail.
    Bone::yDown = false;
    auto data = std::make_shared<SkeletonData>();
    addBone(*data, "root", "");
    addBone(*data, "upper", "root", 0, 0, 0, 10);
    addBone(*data, "lower", "upper", 10, 0, 0, 10);
    addBone(*data, "hand", "lower", 10, 0);
    addBone(*data, "target", "", 10, 10);
    addConstraint(*data, "arm", {"upper", "lower"}, "target");
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();
    const Bone& upper = *skeleton.findBone("upper");
    const Bone& lower = *skeleton.findBone("lower");
    const Bone& hand = *skeleton.findBone("hand");
    EXPECT_NEAR(upper.rotationIK, 0, 1e-9);
    EXPECT_NEAR(lower.rotationIK, 90, 1e-9);
    EXPECT_EQ(lower.rotation, 0);
    // The hand, updated after the constraint, sits on the target.
    EXPECT_NEAR(hand.worldX, 10, 1e-9);
    EXPECT_NEAR(hand.worldY, 10, 1e-9);
    // The next pass starts again from the animated rotation.
    skeleton.ikConstraints[0]->mix = 0;
    // With mix at 0 the constraint has no pull, so rotationIK must be back at the animated 0 and
    // not keep the 90 of the pass before.
    skeleton.updateWorldTransform();
    EXPECT_EQ(lower.rotationIK, 0);
    EXPECT_NEAR(hand.worldX, 20, 1e-9);
    // Resetting the bones covers the constraints too: mix returns from 0 to its setup value 1.
    skeleton.setBonesToSetupPose();
    EXPECT_EQ(skeleton.ikConstraints[0]->mix, 1);
    Bone::yDown = savedYDown;
}

namespace {
// Members are initialised in the order of their declaration before the constructor body runs, so
// data, the attachments and hat exist when the body uses them. skeleton stays null until the last
// statement, once slots and skins are complete.
struct SkinFixture {
    SkinFixture() {
        addBone(*data, "root", "");
        addSlot(*data, "head", "root", "face");
        addSlot(*data, "hand", "root");
        data->defaultSkin = std::make_shared<Skin>("default");
        // Skins file attachments by slot index and name; head is 0 and hand is 1 from the order of
        // the addSlot calls.
        data->defaultSkin->addAttachment(0, "face", face);
        data->defaultSkin->addAttachment(1, "sword", sword);
        // Filed under the same slot and name as face, so that a change of skin can swap one for
        // the other.
        hat->addAttachment(0, "face", hatFace);
        data->skins = {data->defaultSkin, hat};
        skeleton = std::make_unique<Skeleton>(data);
    }
    std::shared_ptr<SkeletonData> data = std::make_shared<SkeletonData>();
    std::shared_ptr<Attachment> face = std::make_shared<RegionAttachment>("face");
    std::shared_ptr<Attachment> sword = std::make_shared<RegionAttachment>("sword");
    std::shared_ptr<Attachment> hatFace = std::make_shared<RegionAttachment>("face");
    std::shared_ptr<Skin> hat = std::make_shared<Skin>("hat");
    std::unique_ptr<Skeleton> skeleton;
};
}  // namespace

// The starting skin bears the name default but is a separate object from the data's default skin.
// It holds no attachments, yet face is found, because names the current skin lacks are looked up
// in the data's default skin.
TEST(SkeletonTest, NewSkeletonHasItsOwnEmptyDefaultSkin) {
    SkinFixture f;
    Skeleton& skeleton = *f.skeleton;
    EXPECT_EQ(skeleton.get_skinName(), "default");
    EXPECT_NE(skeleton.skin, f.data->defaultSkin);
    EXPECT_EQ(skeleton.slots[0]->attachment, f.face);
    EXPECT_EQ(skeleton.getAttachmentForSlotName("head", "face"), f.face);
    // An unknown slot name gives null, whereas a null attachment name raises.
    EXPECT_EQ(skeleton.getAttachmentForSlotName("tail", "face"), nullptr);
    EXPECT_EXCEPTION_MSG(skeleton.getAttachmentForSlotIndex(0, std::nullopt), "attachmentName cannot be null.");
    EXPECT_EQ(skeleton.get_rootBone(), skeleton.bones[0]);
    EXPECT_EQ(Skeleton(std::make_shared<SkeletonData>()).get_rootBone(), nullptr);
    EXPECT_EXCEPTION_MSG(Skeleton(nullptr), "data cannot be null.");
}

// On a change, a slot showing an attachment of the old skin gets the new skin's entry of the same
// name. Going from hat to default, slot 0 shows hatFace, filed as face, and so ends on face.
TEST(SkeletonTest, SkinChangesCarryShownAttachmentsOver) {
    SkinFixture f;
    Skeleton& skeleton = *f.skeleton;
    // The first change swaps from the skeleton's own empty skin: no slot changes.
    skeleton.set_skinName("hat");
    EXPECT_EQ(skeleton.get_skinName(), "hat");
    EXPECT_EQ(skeleton.slots[0]->attachment, f.face);
    // The reset looks the name face up again, and the current skin, now hat, comes before the
    // default skin.
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(skeleton.slots[0]->attachment, f.hatFace);
    skeleton.set_skinName("default");
    EXPECT_EQ(skeleton.slots[0]->attachment, f.face);

    // The name is resolved before the skin is replaced, so a failed change leaves the current skin
    // in place.
    EXPECT_EXCEPTION_MSG(skeleton.set_skinName("cape"), "Skin not found: cape");
    EXPECT_EQ(skeleton.get_skinName(), "default");
    EXPECT_EXCEPTION_MSG(skeleton.set_skinName(std::nullopt), "skinName cannot be null.");

    // With no current skin, the setup attachment names are looked up.
    skeleton.set_skin(nullptr);
    EXPECT_EQ(skeleton.get_skinName(), "");
    skeleton.set_skin(f.hat);
    EXPECT_EQ(skeleton.slots[0]->attachment, f.hatFace);
}

TEST(SkeletonTest, SetAttachmentFindsSlotAndAttachmentOrRaises) {
    SkinFixture f;
    Skeleton& skeleton = *f.skeleton;
    // sword is no slot's setup attachment, so hand can only have got it from this call.
    skeleton.setAttachment("hand", "sword");
    EXPECT_EQ(skeleton.slots[1]->attachment, f.sword);
    EXPECT_EXCEPTION_MSG(skeleton.setAttachment("tail", "sword"), "Slot not found: tail");
    EXPECT_EXCEPTION_MSG(skeleton.setAttachment("hand", "axe"), "Attachment not found: axe, for slot: hand");
    EXPECT_EQ(skeleton.slots[1]->attachment, f.sword);
    EXPECT_EXCEPTION_MSG(skeleton.setAttachment(std::nullopt, "axe"), "slotName cannot be null.");
    // A null attachment name is a valid request that clears the slot, unlike a null slot name.
    skeleton.setAttachment("hand", std::nullopt);
    EXPECT_EQ(skeleton.slots[1]->attachment, nullptr);
}

TEST(SkeletonTest, FindersSetupPoseAndTime) {
    SkinFixture f;
    Skeleton& skeleton = *f.skeleton;
    EXPECT_EQ(skeleton.findBoneIndex("root"), 0);
    EXPECT_EQ(skeleton.findSlot("hand"), skeleton.slots[1]);
    EXPECT_EQ(skeleton.findSlotIndex("wing"), -1);
    EXPECT_EQ(skeleton.findIkConstraint("reach"), nullptr);
    EXPECT_EXCEPTION_MSG(skeleton.findBone(std::nullopt), "boneName cannot be null.");
    EXPECT_EXCEPTION_MSG(skeleton.findIkConstraint(std::nullopt), "ikConstraintName cannot be null.");

    // The swap disturbs drawOrder alone; slots keeps the data's order, to which the reset returns.
    std::swap(skeleton.drawOrder[0], skeleton.drawOrder[1]);
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(skeleton.drawOrder, skeleton.slots);

    skeleton.update(0.25);
    skeleton.update(0.25);
    EXPECT_EQ(skeleton.time, 0.5);
}

// Bones are built in data order, and a parent is found only if it was built earlier. early comes
// before late and silently gets no parent, but a slot cannot do without a bone: stray was never
// added to the data, so building orphan raises.
TEST(SkeletonTest, DataOutOfOrderLeavesBonesWithoutParentAndSlotsRaise) {
    auto data = std::make_shared<SkeletonData>();
    auto late = std::make_shared<BoneData>("late", nullptr);
    data->addBone(std::make_shared<BoneData>("early", late));
    data->addBone(late);
    Skeleton skeleton(data);
    EXPECT_EQ(skeleton.bones[0]->parent, nullptr);

    auto stray = std::make_shared<BoneData>("stray", nullptr);
    data->slots.push_back(std::make_shared<SlotData>("orphan", stray));
    EXPECT_EXCEPTION_MSG(Skeleton{data}, "bone cannot be null.");
}

// Bones, slots and constraints share one block of memory with their
// skeleton's other parts; one still held after the skeleton has gone keeps
// working, and so does everything it points at.
TEST(SkeletonTest, PartsHeldPastTheSkeletonStayUsable) {
    auto data = std::make_shared<SkeletonData>();
    addBone(*data, "root", "");
    addBone(*data, "arm", "root");
    addBone(*data, "hand", "arm");
    addSlot(*data, "glove", "hand");
    addConstraint(*data, "reach", {"arm", "hand"}, "root");
    // Declared outside the inner scope so that they outlive the skeleton; after the closing brace
    // they are the test's only hold on its parts.
    std::shared_ptr<Slot> slot;
    std::shared_ptr<IkConstraint> constraint;
    {
        Skeleton skeleton(data);
        slot = skeleton.slots[0];
        constraint = skeleton.ikConstraints[0];
    }
    ASSERT_NE(slot->bone, nullptr);
    ASSERT_NE(slot->bone->parent, nullptr);
    EXPECT_EQ(slot->bone->parent->parent->data->name, "root");
    slot->bone->x = 4;
    EXPECT_EQ(slot->bone->x, 4);
    // An ASSERT, because the next line indexes bones[1]. That entry must be the very bone the slot
    // holds, not a copy.
    ASSERT_EQ(constraint->bones.size(), 2u);
    EXPECT_EQ(constraint->bones[1], slot->bone);
    // Dropped in the order that leaves the block's last holder for last.
    slot.reset();
    EXPECT_EQ(constraint->target->data->name, "root");
}
