#pragma once

#include <memory>
#include <vector>

#include "skeletal/runtime/CurveTimeline.h"

class Attachment;

// Deforms a mesh attachment: per key a time and the whole array of vertex
// values, in the layout in which the attachment reads the slot's
// attachmentVertices. Acts only while the slot shows that very attachment.
class FfdTimeline : public CurveTimeline {
public:
    explicit FfdTimeline(Int frameCount);

    Int slotIndex = 0;
    FloatArray frames;
    std::vector<FloatArray> frameVertices;
    std::shared_ptr<Attachment> attachment;

    void setFrame(Int frameIndex, Float time, FloatArray vertices);
    // The first key's length is the vertex count; shorter keys read 0 past
    // their end. A slot array of another length is filled, not blended.
    void apply(Skeleton& skeleton, Float lastTime, Float time, EventList* firedEvents, Float alpha) const override;

private:
    const FloatArray& keyVertices(Int frameIndex) const;
};
