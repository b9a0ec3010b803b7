/*
 * Builds a posable copy of the setup data and turns its local pose into world transforms. The
 * constructor makes bones, slots and constraints in the data's order, so an index into the data's
 * lists also fits the lists here. updateCache then sorts the bones into lists around the
 * constraints, and updateWorldTransform walks those lists, so the cache has to be rebuilt when
 * bones or constraints are added or removed. Skins and attachments only change what the slots show
 * and leave the cache alone.
 */
#include "skeletal/runtime/Skeleton.h"

#include <cstddef>
#include <utility>

#include "skeletal/data/BoneData.h"
#include "skeletal/data/Exception.h"
#include "skeletal/data/IkConstraintData.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/Skin.h"
#include "skeletal/data/SlotData.h"
#include "skeletal/runtime/ArenaAllocator.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/IkConstraint.h"
#include "skeletal/runtime/Slot.h"

namespace {
// The position of the very record in the list, or -1.
template <typename T>
Int indexOf(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    for (std::size_t i = 0; i < list.size(); i++)
        if (list[i] == item) return static_cast<Int>(i);
    return -1;
}

// The first entry whose data bears the name, so a later one of the same name is not found; -1 when
// there is none.
template <typename T>
Int indexByDataName(const std::vector<std::shared_ptr<T>>& list, const std::string& name) {
    for (std::size_t i = 0; i < list.size(); i++)
        if (list[i]->data->name == name) return static_cast<Int>(i);
    return -1;
}

// Turns the -1 of a failed search into null, which is how the find methods answer an unknown name.
template <typename T>
std::shared_ptr<T> at(const std::vector<std::shared_ptr<T>>& list, Int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

// A null name is an error of the caller and raises, unlike a name that is merely not found.
void requireName(const NullableString& value, const char* argument) {
    if (!value) throw Exception(std::string(argument) + " cannot be null.");
}
}  // namespace

Skeleton::Skeleton(std::shared_ptr<SkeletonData> data) {
    if (!data) throw Exception("data cannot be null.");
    this->data = std::move(data);
    const SkeletonData& setup = *this->data;

    // Bones, slots and constraints in one block, in the order the frame
    // visits them (the block grows if the estimate falls short).
    constexpr std::size_t COUNT_SIZE = 64;  // a reference count, with room for alignment
    const std::size_t blockSize = setup.bones.size() * (sizeof(Bone) + COUNT_SIZE) +
                                  setup.slots.size() * (sizeof(Slot) + COUNT_SIZE) +
                                  setup.ikConstraints.size() * (sizeof(IkConstraint) + COUNT_SIZE) + COUNT_SIZE;
    const ArenaAllocator<std::byte> block(std::make_shared<ArenaAllocator<std::byte>::Arena>(blockSize));

    bones.reserve(setup.bones.size());
    for (const auto& boneData : setup.bones) {
        std::shared_ptr<Bone> parent;
        // A parent must stand before its children in the data: bones holds only those built so
        // far, so with three built, a parent at index 5 is out of range and comes back null.
        if (boneData->parent) parent = at(bones, indexOf(setup.bones, boneData->parent));
        bones.push_back(std::allocate_shared<Bone>(ArenaAllocator<Bone>(block), boneData, this, parent));
    }
    slots.reserve(setup.slots.size());
    drawOrder.reserve(setup.slots.size());
    for (const auto& slotData : setup.slots) {
        auto bone = at(bones, indexOf(setup.bones, slotData->boneData));
        auto slot = std::allocate_shared<Slot>(ArenaAllocator<Slot>(block), slotData, bone);
        slots.push_back(slot);
        // Both lists share the same Slot objects; reordering drawOrder leaves the indices in slots
        // as they were.
        drawOrder.push_back(slot);
    }
    for (const auto& constraintData : setup.ikConstraints)
        ikConstraints.push_back(
            std::allocate_shared<IkConstraint>(ArenaAllocator<IkConstraint>(block), constraintData, this));

    // skin is still null here, so set_skin looks the setup attachments up in the new, empty skin,
    // finds none and leaves the slots as they were built. From now on a change of skin goes
    // through attachAll.
    set_skin(std::make_shared<Skin>("default"));
    updateCache();
}

// Files each bone by the nearest of itself and its ancestors that belongs to a constraint's chain.
// A bone under chain i goes into lists i and i + 1, to be computed before constraint i and again
// after it; a bone under no chain goes into list 0. With one constraint over thigh and shin, the
// root is in list 0 only, while thigh, shin and a foot below them are in lists 0 and 1.
void Skeleton::updateCache() {
    std::size_t lists = ikConstraints.size() + 1;
    _boneCache.resize(lists);
    for (auto& list : _boneCache) list.clear();

    // Taking the bones in their own order puts a parent ahead of its children within each list, so
    // its world transform is computed first.
    for (const auto& bone : bones) {
        bool placed = false;
        for (Bone* current = bone.get(); current && !placed; current = current->parent.get()) {
            // When a bone belongs to several chains, the constraint with the lowest index takes
            // it.
            for (std::size_t i = 0; i < ikConstraints.size() && !placed; i++) {
                const auto& chain = ikConstraints[i]->bones;
                Bone* first = chain.empty() ? nullptr : chain.front().get();
                Bone* child = chain.empty() ? nullptr : chain.back().get();
                // From the chain's last bone up to its first, or to the top.
                while (child) {
                    if (current == child) {
                        _boneCache[i].push_back(bone);
                        _boneCache[i + 1].push_back(bone);
                        placed = true;
                        break;
                    }
                    // Stopping at the chain's first bone keeps the bones above it out; otherwise
                    // the root would count as part of the chain, and with it every bone below.
                    if (child == first) break;
                    child = child->parent.get();
                }
            }
        }
        if (!placed) _boneCache[0].push_back(bone);
    }
}

void Skeleton::updateWorldTransform() {
    // The size tests send a cache that no longer fits the bones through the general path below.
    if (ikConstraints.empty() && _boneCache.size() == 1 && _boneCache[0].size() == bones.size()) {
        // Without constraints the one list holds every bone and nothing
        // reads another bone's rotationIK: one pass does both.
        for (const auto& bone : _boneCache[0]) {
            bone->rotationIK = bone->rotation;
            bone->updateWorldTransform();
        }
        return;
    }
    // All bones are reset before any constraint runs: a reset inside the loop would undo what an
    // earlier constraint had set, and without one the last frame's result would carry over.
    for (const auto& bone : bones) bone->rotationIK = bone->rotation;
    std::size_t last = _boneCache.size() - 1;
    for (std::size_t i = 0; i < _boneCache.size(); i++) {
        for (const auto& bone : _boneCache[i]) bone->updateWorldTransform();
        // The second test matters when constraints were removed without rebuilding the cache,
        // which then has lists with no constraint to follow them.
        if (i < last && i < ikConstraints.size()) ikConstraints[i]->apply();
    }
}

// Resets the local pose only; updateWorldTransform is left to the caller.
void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (const auto& bone : bones) bone->setToSetupPose();
    // bendDirection and mix are held by the constraint apart from its data, so they are part of
    // the pose and are reset with the bones.
    for (const auto& constraint : ikConstraints) {
        constraint->bendDirection = constraint->data->bendDirection;
        constraint->mix = constraint->data->mix;
    }
}

void Skeleton::setSlotsToSetupPose() {
    // Rebuilt from slots, which undoes any reordering of the drawing.
    drawOrder.clear();
    for (const auto& slot : slots) {
        drawOrder.push_back(slot);
        slot->setToSetupPose();
    }
}

// Takes the first bone as the root, which relies on the data listing parents before children.
std::shared_ptr<Bone> Skeleton::get_rootBone() const { return bones.empty() ? nullptr : bones.front(); }

std::shared_ptr<Bone> Skeleton::findBone(const NullableString& boneName) const {
    requireName(boneName, "boneName");
    return at(bones, indexByDataName(bones, *boneName));
}

Int Skeleton::findBoneIndex(const NullableString& boneName) const {
    requireName(boneName, "boneName");
    return indexByDataName(bones, *boneName);
}

std::shared_ptr<Slot> Skeleton::findSlot(const NullableString& slotName) const {
    requireName(slotName, "slotName");
    return at(slots, indexByDataName(slots, *slotName));
}

Int Skeleton::findSlotIndex(const NullableString& slotName) const {
    requireName(slotName, "slotName");
    return indexByDataName(slots, *slotName);
}

std::string Skeleton::get_skinName() const { return skin ? skin->name : std::string(); }

NullableString Skeleton::set_skinName(const NullableString& skinName) {
    auto found = data->findSkin(skinName);
    if (!found) throw Exception("Skin not found: " + *skinName);
    set_skin(found);
    return skinName;
}

// With a skin already set, the new skin's attachAll is given the old one to work from; with none,
// each slot looks up its setup attachment by name. A null skin only clears the member, and the
// slots keep what they show.
std::shared_ptr<Skin> Skeleton::set_skin(std::shared_ptr<Skin> newSkin) {
    if (newSkin) {
        if (skin) {
            newSkin->attachAll(*this, skin.get());
        } else {
            for (std::size_t i = 0; i < slots.size(); i++) {
                const NullableString& name = slots[i]->data->attachmentName;
                if (!name || name->empty()) continue;
                // A slot whose setup attachment is not in the new skin keeps its present one.
                if (auto attachment = newSkin->getAttachment(static_cast<Int>(i), *name))
                    slots[i]->set_attachment(attachment);
            }
        }
    }
    // Assigned last, because attachAll above still needs the old skin from this member.
    skin = newSkin;
    return newSkin;
}

Float Skeleton::set_x(Float value) { return x = value; }

Float Skeleton::set_y(Float value) { return y = value; }

std::shared_ptr<Attachment> Skeleton::getAttachmentForSlotName(const NullableString& slotName,
                                                               const NullableString& attachmentName) const {
    return getAttachmentForSlotIndex(data->findSlotIndex(slotName), attachmentName);
}

std::shared_ptr<Attachment> Skeleton::getAttachmentForSlotIndex(Int slotIndex,
                                                                const NullableString& attachmentName) const {
    requireName(attachmentName, "attachmentName");
    if (skin)
        if (auto attachment = skin->getAttachment(slotIndex, *attachmentName)) return attachment;
    return data->defaultSkin ? data->defaultSkin->getAttachment(slotIndex, *attachmentName) : nullptr;
}

void Skeleton::setAttachment(const NullableString& slotName, const NullableString& attachmentName) {
    requireName(slotName, "slotName");
    Int index = indexByDataName(slots, *slotName);
    if (index < 0) throw Exception("Slot not found: " + *slotName);
    std::shared_ptr<Attachment> attachment;
    if (attachmentName) {
        // Looked up before the slot is touched, so a failed search raises with the slot unchanged.
        attachment = getAttachmentForSlotIndex(index, attachmentName);
        if (!attachment) throw Exception("Attachment not found: " + *attachmentName + ", for slot: " + *slotName);
    }
    slots[static_cast<std::size_t>(index)]->set_attachment(attachment);
}

std::shared_ptr<IkConstraint> Skeleton::findIkConstraint(const NullableString& ikConstraintName) const {
    requireName(ikConstraintName, "ikConstraintName");
    return at(ikConstraints, indexByDataName(ikConstraints, *ikConstraintName));
}

void Skeleton::update(Float delta) { time += delta; }

std::string Skeleton::toString() const { return data->name ? *data->name : std::string("Skeleton"); }
