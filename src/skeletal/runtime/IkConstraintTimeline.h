#pragma once

#include "skeletal/runtime/CurveTimeline.h"

// Keys an IK constraint's mix and bend direction: three entries per key,
// time, mix, bend direction (1 or -1). The mix is interpolated and blended;
// the bend direction of the last key reached replaces the constraint's.
class IkConstraintTimeline : public CurveTimeline {
public:
    static constexpr Int PREV_FRAME_TIME = -3;
    static constexpr Int PREV_FRAME_MIX = -2;
    static constexpr Int PREV_FRAME_BEND_DIRECTION = -1;
    static constexpr Int FRAME_MIX = 1;

    explicit IkConstraintTimeline(Int frameCount);

    Int ikConstraintIndex = 0;
    FloatArray frames;

    void setFrame(Int frameIndex, Float time, Float mix, Int bendDirection);
    void apply(Skeleton& skeleton, Float lastTime, Float time, EventList* firedEvents, Float alpha) const override;
};
