#pragma once

#include "platform/Numbers.h"
#include "skeletal/data/GrowableArray.h"
#include "skeletal/runtime/Timeline.h"

class Bone;

// Keys a bone's horizontal flip: two entries per key, time, flip (1 on,
// 0 off). A key acts once, when an apply reaches it; alpha is not used.
class FlipXTimeline : public Timeline {
public:
    explicit FlipXTimeline(Int frameCount);

    Int boneIndex = 0;
    FloatArray frames;

    Int get_frameCount() const;
    void setFrame(Int frameIndex, Float time, bool flip);
    void apply(Skeleton& skeleton, Float lastTime, Float time, EventList* firedEvents, Float alpha) const override;
    // Writes the flag this timeline keys.
    virtual void setFlip(Bone& bone, bool flip) const;

private:
    void applyKeys(Skeleton& skeleton, Float lastTime, Float time, bool mayWrap) const;
};
