#pragma once

#include "skeletal/runtime/CurveTimeline.h"

class Bone;

// Keys a bone's position as offsets added to its setup position: three
// entries per key, time, x, y.
class TranslateTimeline : public CurveTimeline {
public:
    static constexpr Int PREV_FRAME_TIME = -3;
    static constexpr Int FRAME_X = 1;
    static constexpr Int FRAME_Y = 2;

    explicit TranslateTimeline(Int frameCount);

    Int boneIndex = 0;
    FloatArray frames;

    void setFrame(Int frameIndex, Float time, Float x, Float y);
    void apply(Skeleton& skeleton, Float lastTime, Float time, EventList* firedEvents, Float alpha) const override;

protected:
    // The bone this timeline keys, or null when boneIndex names none.
    Bone* targetBone(Skeleton& skeleton) const;
    // Finds the keyed x and y for time: false before the first key.
    bool keyedValues(Float time, Float& x, Float& y) const;

private:
    // keyedValues past the first key's time, the table (of the given length)
    // read through keys: the array itself, or its values in place when every
    // entry read lies inside it.
    template <typename Keys>
    void keyedValues(const Keys& keys, Int length, Float time, Float& x, Float& y) const;
};
