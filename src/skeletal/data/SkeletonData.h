#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Numbers.h"
#include "skeletal/data/NullableString.h"

class Animation;
class BoneData;
class EventData;
class IkConstraintData;
class Skin;
class SlotData;

// The setup pose of one skeleton as read from its file. It owns every record
// in its lists; references between records point into these lists.
//
// Look-ups by name scan from index 0, compare exactly (case-sensitive) and
// return the first match, or null (-1 for an index) on a miss. An absent name
// raises Exception "<argument> cannot be null.".
class SkeletonData {
public:
    NullableString name;
    // A bone's parent always stands before it.
    std::vector<std::shared_ptr<BoneData>> bones;
    // File order, which is also the setup draw order.
    std::vector<std::shared_ptr<SlotData>> slots;
    std::vector<std::shared_ptr<Skin>> skins;
    // The skin named exactly "default", when the file has one.
    std::shared_ptr<Skin> defaultSkin;
    std::vector<std::shared_ptr<EventData>> events;
    std::vector<std::shared_ptr<Animation>> animations;
    std::vector<std::shared_ptr<IkConstraintData>> ikConstraints;
    Float width = 0;
    Float height = 0;
    NullableString version;
    NullableString hash;

    // Raises Exception "bone cannot be null.".
    void addBone(std::shared_ptr<BoneData> bone);
    std::shared_ptr<BoneData> findBone(const NullableString& boneName) const;
    Int findBoneIndex(const NullableString& boneName) const;
    std::shared_ptr<SlotData> findSlot(const NullableString& slotName) const;
    Int findSlotIndex(const NullableString& slotName) const;
    std::shared_ptr<Skin> findSkin(const NullableString& skinName) const;
    std::shared_ptr<EventData> findEvent(const NullableString& eventName) const;
    // A template only so that this header needs no more than the declaration
    // of Animation: it is instantiated where Animation is complete.
    template <typename A = Animation>
    std::shared_ptr<A> findAnimation(const NullableString& animationName) const;
    std::shared_ptr<IkConstraintData> findIkConstraint(const NullableString& ikConstraintName) const;

    // The name, or "SkeletonData" when it has none.
    std::string toString() const;

private:
    static void requireName(const NullableString& value, const char* argument);
};

template <typename A>
std::shared_ptr<A> SkeletonData::findAnimation(const NullableString& animationName) const {
    requireName(animationName, "animationName");
    for (const std::shared_ptr<A>& animation : animations)
        if (animation->name == *animationName) return animation;
    return nullptr;
}
