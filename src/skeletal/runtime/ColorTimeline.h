#pragma once

#include "skeletal/runtime/CurveTimeline.h"

// Keys a slot's colour: five entries per key, time, r, g, b, a (0 to 1).
class ColorTimeline : public CurveTimeline {
public:
    static constexpr Int PREV_FRAME_TIME = -5;
    static constexpr Int FRAME_R = 1;
    static constexpr Int FRAME_G = 2;
    static constexpr Int FRAME_B = 3;
    static constexpr Int FRAME_A = 4;

    explicit ColorTimeline(Int frameCount);

    Int slotIndex = 0;
    FloatArray frames;

    void setFrame(Int frameIndex, Float time, Float r, Float g, Float b, Float a);
    // Blends when alpha is below 1, otherwise sets the colour.
    void apply(Skeleton& skeleton, Float lastTime, Float time, EventList* firedEvents, Float alpha) const override;
};
