#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Numbers.h"
#include "skeletal/data/NullableString.h"

class Attachment;
class Skeleton;

// A named set of attachments, each filed under (slot index, attachment name).
// The slot index is the slot's position in SkeletonData::slots.
class Skin {
public:
    using AttachmentMap = std::map<std::string, std::shared_ptr<Attachment>>;

    // Raises Exception "name cannot be null.".
    explicit Skin(const NullableString& name);

    std::string name;
    // Entry i holds the attachments of slot i, or null when this skin has
    // none for that slot. It grows as attachments are added and never shrinks.
    std::vector<std::unique_ptr<AttachmentMap>> attachments;

    // Replaces an attachment filed under the same (slotIndex, name). Raises
    // Exception "attachment cannot be null." and, for a negative slot index,
    // "slotIndex cannot be negative."; the skin is then unchanged.
    void addAttachment(Int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment);
    // Null on every miss, negative and too large slot indices included.
    std::shared_ptr<Attachment> getAttachment(Int slotIndex, const std::string& name) const;
    // For each slot of the skeleton that shows the very attachment object
    // oldSkin files under some name for that slot, shows this skin's
    // attachment of that name instead (when this skin has one). A null
    // oldSkin holds no attachments, so nothing changes.
    void attachAll(Skeleton& skeleton, const Skin* oldSkin) const;

    std::string toString() const { return name; }
};
