#pragma once

#include "skeletal/runtime/TranslateTimeline.h"

// Keys a bone's scale as factors on its setup scale: three entries per key,
// time, x scale, y scale.
class ScaleTimeline : public TranslateTimeline {
public:
    static constexpr Int FRAME_X = 1;
    static constexpr Int FRAME_Y = 2;

    explicit ScaleTimeline(Int frameCount);

    void apply(Skeleton& skeleton, Float lastTime, Float time, EventList* firedEvents, Float alpha) const override;
};
