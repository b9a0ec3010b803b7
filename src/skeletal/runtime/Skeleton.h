#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Numbers.h"
#include "skeletal/data/NullableString.h"

class Attachment;
class Bone;
class IkConstraint;
class SkeletonData;
class Skin;
class Slot;

// One posable instance of a SkeletonData: its bones, slots and IK
// constraints, the draw order, the current skin and the whole-skeleton tint,
// flips and time. Failures raise Exception.
class Skeleton {
public:
    // Raises Exception "data cannot be null.". Builds bones, slots (in their
    // setup pose) and constraints, installs an empty skin of its own named
    // "default" and builds the update order; world fields stay 0 until the
    // first updateWorldTransform.
    explicit Skeleton(std::shared_ptr<SkeletonData> data);

    // Bones and slots point back at their skeleton, which therefore stays put.
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    std::shared_ptr<SkeletonData> data;
    std::vector<std::shared_ptr<Bone>> bones;
    std::vector<std::shared_ptr<Slot>> slots;
    // The same slots in drawing order, first drawn first.
    std::vector<std::shared_ptr<Slot>> drawOrder;
    std::vector<std::shared_ptr<IkConstraint>> ikConstraints;
    // ikConstraints.size() + 1 lists: list i is updated, then constraint i
    // applied (the last list has no constraint after it).
    std::vector<std::vector<std::shared_ptr<Bone>>> _boneCache;
    // Written only through set_skin.
    std::shared_ptr<Skin> skin;
    Float r = 1;
    Float g = 1;
    Float b = 1;
    Float a = 1;
    Float time = 0;
    bool flipX = false;
    bool flipY = false;
    Float x = 0;
    Float y = 0;

    void updateCache();
    // Copies rotation into rotationIK for every bone, then updates the bone
    // lists and applies the constraints in the cached order.
    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    std::shared_ptr<Bone> get_rootBone() const;
    std::shared_ptr<Bone> findBone(const NullableString& boneName) const;
    Int findBoneIndex(const NullableString& boneName) const;
    std::shared_ptr<Slot> findSlot(const NullableString& slotName) const;
    Int findSlotIndex(const NullableString& slotName) const;
    // The current skin's name ("" when the skin was set to null).
    std::string get_skinName() const;
    // Raises Exception "Skin not found: " and the name.
    NullableString set_skinName(const NullableString& skinName);
    std::shared_ptr<Skin> set_skin(std::shared_ptr<Skin> newSkin);
    Float set_x(Float value);
    Float set_y(Float value);
    std::shared_ptr<Attachment> getAttachmentForSlotName(const NullableString& slotName,
                                                         const NullableString& attachmentName) const;
    // The current skin first, then the data's default skin; null when
    // neither holds it. Raises Exception "attachmentName cannot be null.".
    std::shared_ptr<Attachment> getAttachmentForSlotIndex(Int slotIndex, const NullableString& attachmentName) const;
    // Raises Exception "Slot not found: " and the name, or "Attachment not
    // found: " name ", for slot: " slot name. A null attachment name empties
    // the slot.
    void setAttachment(const NullableString& slotName, const NullableString& attachmentName);
    std::shared_ptr<IkConstraint> findIkConstraint(const NullableString& ikConstraintName) const;
    // Advances time only.
    void update(Float delta);

    std::string toString() const;
};
