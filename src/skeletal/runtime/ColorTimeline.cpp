/*
 * Finds the keys around the given time, interpolates the four colour channels between them and
 * writes the result to one slot. All channels share one curve percentage. Before the first key, or
 * when the slot index is out of range, nothing is written.
 */
#include "skeletal/runtime/ColorTimeline.h"

#include "skeletal/runtime/Animation.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/Slot.h"

ColorTimeline::ColorTimeline(Int frameCount) : CurveTimeline(frameCount), frames(tableLength(frameCount, 5)) {}

void ColorTimeline::setFrame(Int frameIndex, Float time, Float r, Float g, Float b, Float a) {
    // From key index to table entry: key 2 occupies entries 10 to 14.
    frameIndex *= 5;
    frames.set(frameIndex, time);
    frames.set(frameIndex + 1, r);
    frames.set(frameIndex + 2, g);
    frames.set(frameIndex + 3, b);
    frames.set(frameIndex + 4, a);
}

void ColorTimeline::apply(Skeleton& skeleton, Float, Float time, EventList*, Float alpha) const {
    Int length = frames.length();
    if (length == 0 || time < frames[0]) return;
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= skeleton.slots.size()) return;

    Float r, g, b, a;
    // From the last key on, its colour holds; there is no next key to interpolate towards.
    if (time >= frames[length - 5]) {
        r = frames[length - 4];
        g = frames[length - 3];
        b = frames[length - 2];
        a = frames[length - 1];
    } else {
        // f is the time entry of the next key, so the previous key's colour lies just before it.
        // For f = 5 that is entries 1 to 4, with the next colour in 6 to 9.
        Int f = Animation::binarySearch(frames, time, 5);
        Float percent = keyPercent(frames, f, 5, time);
        Float lastR = frames[f - 4], lastG = frames[f - 3], lastB = frames[f - 2], lastA = frames[f - 1];
        r = lastR + (frames[f + FRAME_R] - lastR) * percent;
        g = lastG + (frames[f + FRAME_G] - lastG) * percent;
        b = lastB + (frames[f + FRAME_B] - lastB) * percent;
        a = lastA + (frames[f + FRAME_A] - lastA) * percent;
    }

    Slot& slot = *skeleton.slots[static_cast<std::size_t>(slotIndex)];
    // Moves the slot's current colour part of the way: from 0.2 towards 1 with alpha 0.5 gives
    // 0.6.
    if (alpha < 1) {
        slot.r += (r - slot.r) * alpha;
        slot.g += (g - slot.g) * alpha;
        slot.b += (b - slot.b) * alpha;
        slot.a += (a - slot.a) * alpha;
    } else {
        slot.r = r;
        slot.g = g;
        slot.b = b;
        slot.a = a;
    }
}
