/*
 * Keeps a slot's pose. Construction and setToSetupPose both load the colour from the data and
 * finish in set_attachment, which restarts the attachment clock and drops the old deformation. All
 * times come from the skeleton reached through the bone.
 */
#include "skeletal/runtime/Slot.h"

#include <utility>

#include "skeletal/data/Attachment.h"
#include "skeletal/data/Exception.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/SlotData.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Skeleton.h"

Slot::Slot(std::shared_ptr<SlotData> data, std::shared_ptr<Bone> bone) {
    if (!data) throw Exception("data cannot be null.");
    if (!bone) throw Exception("bone cannot be null.");
    this->data = std::move(data);
    this->bone = std::move(bone);
    // Runs last because it reads data and reaches the skeleton through bone.
    setToSetupPose();
}

Skeleton& Slot::get_skeleton() const { return *bone->skeleton; }

std::shared_ptr<Attachment> Slot::set_attachment(std::shared_ptr<Attachment> attachment) {
    this->attachment = attachment;
    _attachmentTime = get_skeleton().time;
    attachmentVertices.clear();
    return attachment;
}

Float Slot::set_attachmentTime(Float time) {
    // Stores a start time, not an age: at skeleton time 10, setting 3 stores 7, so at 12 the
    // getter returns 5.
    _attachmentTime = get_skeleton().time - time;
    return time;
}

Float Slot::get_attachmentTime() const { return get_skeleton().time - _attachmentTime; }

void Slot::setToSetupPose() {
    const auto& dataSlots = get_skeleton().data->slots;
    // Stays -1 when the skeleton's data does not list this slot's data.
    Int index = -1;
    for (std::size_t i = 0; i < dataSlots.size(); i++) {
        if (dataSlots[i] == data) {
            index = static_cast<Int>(i);
            break;
        }
    }
    r = data->r;
    g = data->g;
    b = data->b;
    a = data->a;
    std::shared_ptr<Attachment> setup;
    if (data->attachmentName) setup = get_skeleton().getAttachmentForSlotIndex(index, data->attachmentName);
    set_attachment(setup);
}

std::string Slot::toString() const { return data->name; }
