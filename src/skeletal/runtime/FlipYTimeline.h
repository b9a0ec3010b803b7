#pragma once

#include "skeletal/runtime/FlipXTimeline.h"

// Keys a bone's vertical flip, exactly as FlipXTimeline keys the horizontal.
class FlipYTimeline : public FlipXTimeline {
public:
    explicit FlipYTimeline(Int frameCount);

    void setFlip(Bone& bone, bool flip) const override;
};
