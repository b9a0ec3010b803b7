/*
 * Checks the setup records of a skeleton and the small helpers around them: lookups by name,
 * constructor checks and defaults, number helpers, growable arrays and error reports. Lookups scan
 * the public lists of SkeletonData and tell a miss, which gives a null pointer or -1, from a
 * missing name, which raises. Errors come in two kinds that print differently, and the last tests
 * follow both up to the end of the process.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/ArrayUtils.h"
#include "skeletal/data/Attachment.h"
#include "skeletal/data/BoneData.h"
#include "skeletal/data/BoundingBoxAttachment.h"
#include "skeletal/data/ErrorReport.h"
#include "skeletal/data/EventData.h"
#include "skeletal/data/IkConstraintData.h"
#include "skeletal/data/MathUtils.h"
#include "skeletal/data/MeshAttachment.h"
#include "skeletal/data/RegionAttachment.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/SkinnedMeshAttachment.h"
#include "skeletal/data/Skin.h"
#include "skeletal/data/SlotData.h"

using skeletaltest::addBone;
using skeletaltest::addSlot;

TEST(SkeletonDataTest, FindersScanInOrderAndCompareExactly) {
    SkeletonData data;
    EXPECT_EQ(data.findBoneIndex("root"), -1);
    auto root = addBone(data, "root", "");
    addBone(data, "arm", "root");
    // Two slots share the name "hand", and the lookups below must return the first one, at index
    // 0.
    auto first = addSlot(data, "hand", "arm");
    addSlot(data, "hand", "root");
    data.skins.push_back(std::make_shared<Skin>("default"));
    data.events.push_back(std::make_shared<EventData>("step"));
    data.ikConstraints.push_back(std::make_shared<IkConstraintData>("reach"));

    EXPECT_EQ(data.findBone("root"), root);
    EXPECT_EQ(data.findBoneIndex("root"), 0);
    EXPECT_EQ(data.findBoneIndex("arm"), 1);
    EXPECT_EQ(data.findBoneIndex("leg"), -1);
    // Names are compared with case, so "Root" does not find "root".
    EXPECT_EQ(data.findBone("Root"), nullptr);
    EXPECT_EQ(data.findSlot("hand"), first);
    EXPECT_EQ(data.findSlotIndex("hand"), 0);
    // Compares shared pointers, so the finder must hand back the stored object itself and not an
    // equal copy.
    EXPECT_EQ(data.findSkin("default"), data.skins[0]);
    EXPECT_EQ(data.findSkin("Default"), nullptr);
    EXPECT_EQ(data.findEvent("step"), data.events[0]);
    EXPECT_EQ(data.findIkConstraint("reach"), data.ikConstraints[0]);
    EXPECT_EQ(data.findIkConstraint("grab"), nullptr);
}

TEST(SkeletonDataTest, NullNamesRaiseWithTheArgumentName) {
    SkeletonData data;
    // The message names the parameter, so renaming one in these texts changes what callers see. A
    // null name raises even though the lists are empty.
    EXPECT_EXCEPTION_MSG(data.findBone(std::nullopt), "boneName cannot be null.");
    EXPECT_EXCEPTION_MSG(data.findBoneIndex(std::nullopt), "boneName cannot be null.");
    EXPECT_EXCEPTION_MSG(data.findSlot(std::nullopt), "slotName cannot be null.");
    EXPECT_EXCEPTION_MSG(data.findSlotIndex(std::nullopt), "slotName cannot be null.");
    EXPECT_EXCEPTION_MSG(data.findSkin(std::nullopt), "skinName cannot be null.");
    EXPECT_EXCEPTION_MSG(data.findEvent(std::nullopt), "eventName cannot be null.");
    EXPECT_EXCEPTION_MSG(data.findIkConstraint(std::nullopt), "ikConstraintName cannot be null.");
    EXPECT_EXCEPTION_MSG(data.addBone(nullptr), "bone cannot be null.");
    // The null bone is refused before it reaches the list.
    EXPECT_TRUE(data.bones.empty());
}

TEST(SkeletonDataTest, ConstructorsCheckTheirArgumentsInOrder) {
    auto bone = std::make_shared<BoneData>("root", nullptr);
    EXPECT_EXCEPTION_MSG(BoneData(std::nullopt, nullptr), "name cannot be null.");
    // Both arguments are null here and the name is reported, so it is checked before the bone.
    EXPECT_EXCEPTION_MSG(SlotData(std::nullopt, nullptr), "name cannot be null.");
    EXPECT_EXCEPTION_MSG(SlotData("slot", nullptr), "boneData cannot be null.");
    EXPECT_EXCEPTION_MSG(IkConstraintData(std::nullopt), "name cannot be null.");
    EXPECT_EXCEPTION_MSG(EventData(std::nullopt), "name cannot be null.");
    EXPECT_EXCEPTION_MSG(RegionAttachment(std::nullopt), "name cannot be null.");
    EXPECT_EXCEPTION_MSG(BoundingBoxAttachment(std::nullopt), "name cannot be null.");
    EXPECT_EXCEPTION_MSG(MeshAttachment(std::nullopt), "name cannot be null.");
    EXPECT_EXCEPTION_MSG(SkinnedMeshAttachment(std::nullopt), "name cannot be null.");
    // An empty string is a valid name; just the missing one is refused.
    EXPECT_EQ(RegionAttachment("").toString(), "");
}

TEST(SkeletonDataTest, RecordsStartWithTheirDefaults) {
    // A null parent is accepted, unlike the null bone of a slot above.
    BoneData bone("root", nullptr);
    EXPECT_EQ(bone.parent, nullptr);
    EXPECT_EQ(bone.scaleX, 1);
    EXPECT_EQ(bone.scaleY, 1);
    EXPECT_TRUE(bone.inheritScale);
    EXPECT_TRUE(bone.inheritRotation);
    EXPECT_EQ(bone.length + bone.x + bone.y + bone.rotation, 0);
    EXPECT_FALSE(bone.flipX || bone.flipY);

    IkConstraintData ik("reach");
    EXPECT_EQ(ik.bendDirection, 1);
    EXPECT_EQ(ik.mix, 1);
    EXPECT_TRUE(ik.bones.empty());

    EventData event("step");
    EXPECT_EQ(event.intValue, 0);
    EXPECT_EQ(event.floatValue, 0);
    // The text starts as no value rather than as an empty string, while the two numbers start at
    // 0.
    EXPECT_FALSE(event.stringValue.has_value());
}

TEST(MathUtilsTest, ConversionsClampAndIntegerHelpers) {
    // EXPECT_EQ compares floating-point results exactly, so even a reordered multiplication that
    // rounds differently could break these two conversions.
    EXPECT_EQ(MathUtils::radToDeg(MathUtils::PI), 180.0);
    EXPECT_EQ(MathUtils::degToRad(180), MathUtils::PI);
    EXPECT_EQ(MathUtils::clamp(5, 0, 3), 3);
    EXPECT_EQ(MathUtils::clamp(-1, 0, 3), 0);
    EXPECT_EQ(MathUtils::clamp(2, 0, 3), 2);
    // The lower bound wins when the bounds are crossed.
    EXPECT_EQ(MathUtils::clamp(-1, 3, 0), 3);
    // With crossed bounds the lower one is tested first and settles the result: -1 is below 3 and
    // gives 3, while 5 passes that test and is then cut to 0. Taking the larger and then the
    // smaller value would turn -1 into 0 instead.
    EXPECT_EQ(MathUtils::clamp(5, 3, 0), 0);
    EXPECT_EQ(MathUtils::minInt(4, 4), 4);
    EXPECT_EQ(MathUtils::maxInt(-2, 7), 7);
    EXPECT_EQ(MathUtils::random(0), 0);
    // The upper bound is included, so random(1) may give 0 or 1. The draws check the range, not
    // that both values occur.
    for (int i = 0; i < 50; i++) {
        Int r = MathUtils::random(1);
        EXPECT_TRUE(r == 0 || r == 1);
    }
}

TEST(GrowableArrayTest, ReadsPastTheEndGiveZeroAndWritesExtend) {
    FloatArray floats = ArrayUtils::allocFloat(3);
    EXPECT_EQ(floats, (FloatArray{0, 0, 0}));
    EXPECT_EQ(ArrayUtils::allocFloat(0).length(), 0);
    // Reading past the end does not grow the array: the write at 5 below leaves a length of 6, not
    // 8.
    EXPECT_EQ(floats[7], 0);
    EXPECT_EQ(floats[-1], 0);
    EXPECT_TRUE(floats.set(5, 2.5));
    // The write extended the length from 3 to 6 and filled the gap at indices 3 and 4 with zeros.
    EXPECT_EQ(floats, (FloatArray{0, 0, 0, 0, 0, 2.5}));
    EXPECT_FALSE(floats.set(-1, 1));
    // An index equal to MAX_LENGTH is refused like a negative one: set returns false and the
    // length stays 6.
    EXPECT_FALSE(floats.set(FloatArray::MAX_LENGTH, 1));
    EXPECT_EQ(floats.length(), 6);

    StringArray strings = ArrayUtils::allocString(2);
    EXPECT_EQ(strings.length(), 2);
    // New text entries hold no value, and a read past the end gives the same, so the two cannot be
    // told apart by reading.
    EXPECT_FALSE(strings[0].has_value());
    EXPECT_FALSE(strings[9].has_value());

    EXPECT_TRUE(ArrayUtils::allFinite(FloatArray{1, -2}));
    EXPECT_FALSE(ArrayUtils::allFinite(FloatArray{1, std::nan("")}));
    EXPECT_FALSE(ArrayUtils::allFinite(FloatArray{INFINITY}));
}

TEST(ErrorReportTest, TextFormAndFullMessageOfBothKinds) {
    Exception exception("skinName cannot be null.");
    SkeletalError bare("Invalid line: page");
    EXPECT_EQ(exception.toString(), "Exception");
    // The text form of an Exception is its type name without the message; fullMessage adds the
    // message. For a SkeletalError both forms are the bare text.
    EXPECT_EQ(ErrorReport::textForm(exception), "Exception");
    EXPECT_EQ(ErrorReport::fullMessage(exception), "Exception: skinName cannot be null.");
    EXPECT_EQ(ErrorReport::textForm(bare), "Invalid line: page");
    EXPECT_EQ(ErrorReport::fullMessage(bare), "Invalid line: page");
}

TEST(ErrorReportDeathTest, UncaughtErrorEndsTheProcessWithTheFullMessage) {
    // In this style the child process runs the test binary afresh up to the death test, instead of
    // continuing from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in a child process, which must exit with code 255 and print text to standard error that
    // matches the pattern.
    EXPECT_EXIT(ErrorReport::runOrDie([] { throw Exception("Skin not found: hat"); }), testing::ExitedWithCode(255),
                "Error : Exception: Skin not found: hat");
    // A SkeletalError has no type name in front, so its text follows "Error : " directly.
    EXPECT_EXIT(ErrorReport::runOrDie([] { throw SkeletalError("Invalid line: null"); }),
                testing::ExitedWithCode(255), "Error : Invalid line: null");
}
