#pragma once

#include <memory>
#include <vector>

#include "platform/Numbers.h"
#include "skeletal/data/GrowableArray.h"
#include "skeletal/runtime/Timeline.h"

// Reports the events whose keys were passed since the previous apply: those
// with lastTime < key time <= time, in key order. The same Event object is
// reported every time its key is passed.
class EventTimeline : public Timeline {
public:
    explicit EventTimeline(Int frameCount);

    FloatArray frames;
    std::vector<std::shared_ptr<Event>> events;

    Int get_frameCount() const { return frames.length(); }
    void setFrame(Int frameIndex, Float time, std::shared_ptr<Event> event);
    void apply(Skeleton& skeleton, Float lastTime, Float time, EventList* firedEvents, Float alpha) const override;

private:
    void fire(Float lastTime, Float time, EventList& firedEvents, bool mayWrap) const;
};
