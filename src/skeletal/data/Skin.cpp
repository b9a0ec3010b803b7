/*
 * Keeps one map per slot, created when the slot gets its first attachment, so lookups test the
 * vector's bounds and then the entry before searching by name. Switching skins works backwards
 * from the object a slot shows: its name is found in the old skin's map, then looked up here
 * through getAttachment.
 */
#include "skeletal/data/Skin.h"

#include <utility>

#include "skeletal/data/Attachment.h"
#include "skeletal/data/Exception.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/Slot.h"

Skin::Skin(const NullableString& name) {
    if (!name) throw Exception("name cannot be null.");
    this->name = *name;
}

void Skin::addAttachment(Int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment) {
    if (!attachment) throw Exception("attachment cannot be null.");
    if (slotIndex < 0) throw Exception("slotIndex cannot be negative.");
    auto index = static_cast<std::size_t>(slotIndex);
    // Adding for slot 5 to an empty skin makes six entries; 0 to 4 stay null.
    if (index >= attachments.size()) attachments.resize(index + 1);
    if (!attachments[index]) attachments[index] = std::make_unique<AttachmentMap>();
    (*attachments[index])[name] = std::move(attachment);
}

std::shared_ptr<Attachment> Skin::getAttachment(Int slotIndex, const std::string& name) const {
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= attachments.size()) return nullptr;
    const auto& map = attachments[static_cast<std::size_t>(slotIndex)];
    if (!map) return nullptr;
    auto found = map->find(name);
    return found == map->end() ? nullptr : found->second;
}

void Skin::attachAll(Skeleton& skeleton, const Skin* oldSkin) const {
    if (!oldSkin) return;
    for (std::size_t i = 0; i < skeleton.slots.size(); i++) {
        Slot& slot = *skeleton.slots[i];
        if (!slot.attachment) continue;
        if (i >= oldSkin->attachments.size() || !oldSkin->attachments[i]) continue;
        for (const auto& [name, attachment] : *oldSkin->attachments[i]) {
            // Matches by pointer. The search ends at the first match, even when this skin has no
            // attachment of that name and the slot keeps its old one.
            if (attachment != slot.attachment) continue;
            if (auto replacement = getAttachment(static_cast<Int>(i), name)) slot.set_attachment(replacement);
            break;
        }
    }
}
