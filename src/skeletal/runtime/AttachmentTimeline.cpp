/*
 * Switches one slot's attachment at keyed times, with times and names in two arrays sharing an
 * index. apply ignores the event list and alpha, so a switch is never blended; applyKeys picks the
 * latest key reached and acts unless lastTime is already past it.
 */
#include "skeletal/runtime/AttachmentTimeline.h"

#include "skeletal/data/ArrayUtils.h"
#include "skeletal/runtime/Animation.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/Slot.h"

AttachmentTimeline::AttachmentTimeline(Int frameCount)
    : frames(tableLength(frameCount, 1)), attachmentNames(ArrayUtils::allocString(tableLength(frameCount, 1))) {}

void AttachmentTimeline::setFrame(Int frameIndex, Float time, const NullableString& attachmentName) {
    frames.set(frameIndex, time);
    attachmentNames.set(frameIndex, attachmentName);
}

void AttachmentTimeline::apply(Skeleton& skeleton, Float lastTime, Float time, EventList*, Float) const {
    applyKeys(skeleton, lastTime, time, true);
}

void AttachmentTimeline::applyKeys(Skeleton& skeleton, Float lastTime, Float time, bool mayWrap) const {
    Int length = frames.length();
    if (length == 0) return;
    if (time < frames[0]) {
        // Wrapped past the end since the last apply: a last key at or after
        // lastTime still acts. The catch-up pass never wraps again.
        if (mayWrap && lastTime > time) applyKeys(skeleton, lastTime, 2147483647.0, false);
        return;
    }
    // After a loop wrap, -1 lets keys from time 0 on count as new.
    if (lastTime > time) {
        if (!mayWrap) return;
        lastTime = -1;
    }

    // With keys at 0, 0.5 and 1, time 0.7 finds index 2, less one: key 1. The search cannot return
    // length, hence the separate test for the last key.
    Int frameIndex = (time >= frames[length - 1] ? length : Animation::binarySearch1(frames, time)) - 1;
    if (frames[frameIndex] < lastTime) return;
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= skeleton.slots.size()) return;

    NullableString name = attachmentNames[frameIndex];
    Slot& slot = *skeleton.slots[static_cast<std::size_t>(slotIndex)];
    slot.set_attachment(name ? skeleton.getAttachmentForSlotIndex(slotIndex, name) : nullptr);
}
