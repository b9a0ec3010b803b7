#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"
#include "skeletal/data/GrowableArray.h"

class Attachment;
class Bone;
class Skeleton;
class SlotData;

// The posed counterpart of a SlotData: colour, the attachment shown and that
// attachment's deformation.
class Slot {
public:
    // Raises Exception "data cannot be null.", then "bone cannot be null.".
    // Ends in the setup pose.
    Slot(std::shared_ptr<SlotData> data, std::shared_ptr<Bone> bone);

    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    std::shared_ptr<SlotData> data;
    std::shared_ptr<Bone> bone;
    // Read directly; written only through set_attachment.
    std::shared_ptr<Attachment> attachment;
    Float r = 0;
    Float g = 0;
    Float b = 0;
    Float a = 0;
    // The skeleton time when the attachment was last set.
    Float _attachmentTime = 0;
    // The deformed vertex values of the current mesh attachment, written by
    // the deform timeline; emptied whenever the attachment is set.
    FloatArray attachmentVertices;

    Skeleton& get_skeleton() const;
    // Also when it is the attachment already shown: restarts the attachment
    // time and empties attachmentVertices.
    std::shared_ptr<Attachment> set_attachment(std::shared_ptr<Attachment> attachment);
    Float set_attachmentTime(Float time);
    // Skeleton time elapsed since the attachment was set.
    Float get_attachmentTime() const;
    // Colour and attachment from the data (the attachment through the
    // skeleton's current skin, then the default skin).
    void setToSetupPose();

    std::string toString() const;
};
