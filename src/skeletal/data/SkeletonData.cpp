/*
 * Finds a skeleton's records by name. The finders here first refuse an absent name and then run
 * the same front-to-back scan, so the pointer and index forms agree on which record a repeated
 * name means.
 */
#include "skeletal/data/SkeletonData.h"

#include <utility>

#include "skeletal/data/BoneData.h"
#include "skeletal/data/EventData.h"
#include "skeletal/data/Exception.h"
#include "skeletal/data/IkConstraintData.h"
#include "skeletal/data/Skin.h"
#include "skeletal/data/SlotData.h"

namespace {
template <typename T>
Int indexByName(const std::vector<std::shared_ptr<T>>& list, const std::string& name) {
    // Entries are dereferenced unchecked, so the lists must hold no null pointers. Among records
    // with the same name the lowest index wins.
    for (std::size_t i = 0; i < list.size(); i++)
        if (list[i]->name == name) return static_cast<Int>(i);
    return -1;
}

template <typename T>
std::shared_ptr<T> findByName(const std::vector<std::shared_ptr<T>>& list, const std::string& name) {
    Int index = indexByName(list, name);
    return index < 0 ? nullptr : list[static_cast<std::size_t>(index)];
}
}  // namespace

// Must run before the callers dereference the name, because reading an absent optional is
// undefined behaviour.
void SkeletonData::requireName(const NullableString& value, const char* argument) {
    if (!value) throw Exception(std::string(argument) + " cannot be null.");
}

void SkeletonData::addBone(std::shared_ptr<BoneData> bone) {
    // Keeps null out of bones, which indexByName would otherwise dereference during a later
    // look-up.
    if (!bone) throw Exception("bone cannot be null.");
    bones.push_back(std::move(bone));
}

std::shared_ptr<BoneData> SkeletonData::findBone(const NullableString& boneName) const {
    requireName(boneName, "boneName");
    return findByName(bones, *boneName);
}

Int SkeletonData::findBoneIndex(const NullableString& boneName) const {
    requireName(boneName, "boneName");
    return indexByName(bones, *boneName);
}

std::shared_ptr<SlotData> SkeletonData::findSlot(const NullableString& slotName) const {
    requireName(slotName, "slotName");
    return findByName(slots, *slotName);
}

Int SkeletonData::findSlotIndex(const NullableString& slotName) const {
    requireName(slotName, "slotName");
    return indexByName(slots, *slotName);
}

std::shared_ptr<Skin> SkeletonData::findSkin(const NullableString& skinName) const {
    requireName(skinName, "skinName");
    return findByName(skins, *skinName);
}

std::shared_ptr<EventData> SkeletonData::findEvent(const NullableString& eventName) const {
    requireName(eventName, "eventName");
    return findByName(events, *eventName);
}

std::shared_ptr<IkConstraintData> SkeletonData::findIkConstraint(const NullableString& ikConstraintName) const {
    requireName(ikConstraintName, "ikConstraintName");
    return findByName(ikConstraints, *ikConstraintName);
}

// A name that is present but empty is returned as it is; only an absent one gives the fallback
// text.
std::string SkeletonData::toString() const { return name ? *name : "SkeletonData"; }
