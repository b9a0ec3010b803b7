#pragma once

#include "platform/Numbers.h"
#include "skeletal/data/GrowableArray.h"
#include "skeletal/runtime/Timeline.h"

// Switches the attachment a slot shows when a key is reached: one time and
// one attachment name (null: show nothing) per key.
class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(Int frameCount);

    Int slotIndex = 0;
    FloatArray frames;
    StringArray attachmentNames;

    Int get_frameCount() const { return frames.length(); }
    void setFrame(Int frameIndex, Float time, const NullableString& attachmentName);
    void apply(Skeleton& skeleton, Float lastTime, Float time, EventList* firedEvents, Float alpha) const override;

private:
    void applyKeys(Skeleton& skeleton, Float lastTime, Float time, bool mayWrap) const;
};
