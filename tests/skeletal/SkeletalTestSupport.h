/*
 * Shared helpers for the skeletal tests: two macros that check the kind and exact text of a raised
 * error, builders that append bones and slots to a SkeletonData, and a tolerant array comparison.
 * The macros fail when nothing is raised, and an exception they do not catch passes on to the
 * caller. The builders link by name, so a skeleton is put together from the root down: parent
 * bones first, then their children and the slots on them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "skeletal/data/BoneData.h"
#include "skeletal/data/Exception.h"
#include "skeletal/data/GrowableArray.h"
#include "skeletal/data/SkeletalError.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/SlotData.h"

// Expects the statement to raise an Exception whose msg is exactly text.
#define EXPECT_EXCEPTION_MSG(statement, expected)                                          \
    do {                                                                               \
        try {                                                                          \
            statement;                                                                 \
            ADD_FAILURE() << "no Exception raised, expected: " << (expected);             \
        } catch (const Exception& e) {                                                 \
            EXPECT_EQ(e.msg, std::string(expected));                                       \
        }                                                                              \
    } while (0)

// Expects the statement to raise the bare-text error with exactly text.
#define EXPECT_SKELETAL_ERROR(statement, expected)                                         \
    do {                                                                               \
        try {                                                                          \
            statement;                                                                 \
            ADD_FAILURE() << "no SkeletalError raised, expected: " << (expected);         \
        } catch (const SkeletalError& e) {                                             \
            EXPECT_EQ(e.text, std::string(expected));                                      \
        }                                                                              \
    } while (0)

namespace skeletaltest {

// Appends a bone; parentName "" makes a root.
inline std::shared_ptr<BoneData> addBone(SkeletonData& data, const std::string& name, const std::string& parentName,
                                         Float x = 0, Float y = 0, Float rotation = 0, Float length = 0) {
    // The parent is looked up at once, so it must already have been added to data. An empty name
    // skips the lookup and leaves the bone without a parent.
    auto bone = std::make_shared<BoneData>(name, parentName.empty() ? nullptr : data.findBone(parentName));
    bone->x = x;
    bone->y = y;
    bone->rotation = rotation;
    bone->length = length;
    data.addBone(bone);
    return bone;
}

inline std::shared_ptr<SlotData> addSlot(SkeletonData& data, const std::string& name, const std::string& boneName,
                                         NullableString attachmentName = std::nullopt) {
    // The bone is found by name here, so add it before its slot.
    auto slot = std::make_shared<SlotData>(name, data.findBone(boneName));
    // With the default argument this stays nullopt, which is distinct from an attachment whose
    // name is empty.
    slot->attachmentName = std::move(attachmentName);
    data.slots.push_back(slot);
    return slot;
}

// Expects arrays of one length whose elements agree within the tolerance.
inline void expectArray(const FloatArray& actual, const FloatArray& expected, Float tolerance = 1e-9) {
    // A length mismatch returns before the loop, which would otherwise index past the end of a
    // shorter actual array. ASSERT leaves only this helper, so the calling test carries on.
    ASSERT_EQ(actual.length(), expected.length());
    for (Int i = 0; i < expected.length(); i++)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "index " << i;
}

}  // namespace skeletaltest
