#pragma once

#include "skeletal/runtime/CurveTimeline.h"

class Bone;

// Keys a bone's rotation in degrees, added to its setup rotation: two entries
// per key, time, angle. Keys are joined, and the bone turned, by the shorter
// arc.
class RotateTimeline : public CurveTimeline {
public:
    static constexpr Int PREV_FRAME_TIME = -2;
    static constexpr Int FRAME_VALUE = 1;

    explicit RotateTimeline(Int frameCount);

    Int boneIndex = 0;
    FloatArray frames;

    void setFrame(Int frameIndex, Float time, Float angle);
    void apply(Skeleton& skeleton, Float lastTime, Float time, EventList* firedEvents, Float alpha) const override;

private:
    // Turns the bone by the keys of frames (of the given length, at least
    // one entry, its first no later than time), read through keys: the
    // array itself, or its values in place when every entry read lies
    // inside it.
    template <typename Keys>
    void pose(Bone& bone, const Keys& keys, Int length, Float time, Float alpha) const;
};
