#pragma once

#include <optional>
#include <vector>

#include "platform/Numbers.h"
#include "skeletal/data/GrowableArray.h"
#include "skeletal/runtime/Timeline.h"

// Sets the order in which the skeleton's slots are drawn: per key a time and
// either no order (the setup order) or, for each draw position, the index of
// the slot drawn there. The order is set on every apply at or after the first
// key.
class DrawOrderTimeline : public Timeline {
public:
    explicit DrawOrderTimeline(Int frameCount);

    FloatArray frames;
    std::vector<std::optional<IntArray>> drawOrders;

    Int get_frameCount() const { return frames.length(); }
    void setFrame(Int frameIndex, Float time, std::optional<IntArray> drawOrder);
    // A key whose order names a slot the skeleton does not have is not
    // applied, so the draw order never receives an empty entry.
    void apply(Skeleton& skeleton, Float lastTime, Float time, EventList* firedEvents, Float alpha) const override;
};
