#pragma once

#include <memory>
#include <vector>

#include "skeletal/runtime/Animation.h"
#include "skeletal/runtime/Timeline.h"

namespace skeletaltest {

// A timeline that records how it is applied and, when given an event,
// reports it on every apply that has an event list.
class RecordingTimeline : public Timeline {
public:
    struct Call {
        Float lastTime;
        Float time;
        Float alpha;
        bool hadEventList;
    };

    mutable std::vector<Call> calls;
    std::shared_ptr<Event> event;

    void apply(Skeleton&, Float lastTime, Float time, EventList* firedEvents, Float alpha) const override {
        calls.push_back({lastTime, time, alpha, firedEvents != nullptr});
        if (event && firedEvents) firedEvents->push_back(event);
    }

    const Call& last() const { return calls.back(); }
};

// An animation of one recording timeline.
struct RecordedAnimation {
    std::shared_ptr<RecordingTimeline> timeline = std::make_shared<RecordingTimeline>();
    std::shared_ptr<Animation> animation;

    RecordedAnimation(const std::string& name, Float duration)
        : animation(std::make_shared<Animation>(name, std::vector<std::shared_ptr<Timeline>>{timeline}, duration)) {}
};

}  // namespace skeletaltest
