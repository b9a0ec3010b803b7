/*
 * Blends whole vertex arrays between keys and writes them into the slot's attachmentVertices. The
 * times in frames and the arrays in frameVertices run in parallel, and the inherited curve shapes
 * the way from one key to the next. The slot is left untouched before the first key or while it
 * shows another attachment.
 */
#include "skeletal/runtime/FfdTimeline.h"

#include <utility>

#include "skeletal/runtime/Animation.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/Slot.h"

FfdTimeline::FfdTimeline(Int frameCount)
    : CurveTimeline(frameCount),
      frames(tableLength(frameCount, 1)),
      frameVertices(static_cast<std::size_t>(tableLength(frameCount, 1))) {}

void FfdTimeline::setFrame(Int frameIndex, Float time, FloatArray vertices) {
    // An index outside the table changes neither array, so the two keep equal lengths.
    if (frameIndex < 0 || static_cast<std::size_t>(frameIndex) >= frameVertices.size()) return;
    frames.set(frameIndex, time);
    frameVertices[static_cast<std::size_t>(frameIndex)] = std::move(vertices);
}

const FloatArray& FfdTimeline::keyVertices(Int frameIndex) const {
    // One shared empty array stands for any key out of range, so a reference can be returned in
    // every case.
    static const FloatArray none;
    if (frameIndex < 0 || static_cast<std::size_t>(frameIndex) >= frameVertices.size()) return none;
    return frameVertices[static_cast<std::size_t>(frameIndex)];
}

void FfdTimeline::apply(Skeleton& skeleton, Float, Float time, EventList*, Float alpha) const {
    if (!attachment || slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= skeleton.slots.size()) return;
    Slot& slot = *skeleton.slots[static_cast<std::size_t>(slotIndex)];
    if (slot.attachment != attachment) return;
    Int length = frames.length();
    if (length == 0 || time < frames[0]) return;

    Int vertexCount = keyVertices(0).length();
    FloatArray& vertices = slot.attachmentVertices;
    // Values in an array of another length do not match these vertices, so there is nothing
    // meaningful to blend from and the key values are taken in full.
    if (vertices.length() != vertexCount) alpha = 1;

    if (time >= frames[length - 1]) {
        const FloatArray& last = keyVertices(length - 1);
        for (Int i = 0; i < vertexCount; i++) {
            if (alpha < 1) vertices.set(i, vertices[i] + (last[i] - vertices[i]) * alpha);
            else vertices.set(i, last[i]);
        }
        return;
    }

    // f is the next key and at least 1, since times before the first key have already returned; f
    // - 1 is therefore a valid key.
    Int f = Animation::binarySearch1(frames, time);
    Float percent = keyPercent(frames, f, 1, time);
    const FloatArray& prev = keyVertices(f - 1);
    const FloatArray& next = keyVertices(f);
    for (Int i = 0; i < vertexCount; i++) {
        // Two steps: key values 2 and 6 at percent 0.25 give 3, then alpha 0.5 moves a slot value
        // of 1 to 2.
        Float value = prev[i] + (next[i] - prev[i]) * percent;
        if (alpha < 1) vertices.set(i, vertices[i] + (value - vertices[i]) * alpha);
        else vertices.set(i, value);
    }
}
