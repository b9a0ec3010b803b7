/*
 * Collects the events passed between two playback times into the caller's list. apply does nothing
 * without a list; otherwise fire does the work, calling itself once when the time has jumped back
 * because the animation looped.
 */
#include "skeletal/runtime/EventTimeline.h"

#include <utility>

#include "skeletal/runtime/Animation.h"

EventTimeline::EventTimeline(Int frameCount)
    : frames(tableLength(frameCount, 1)), events(static_cast<std::size_t>(tableLength(frameCount, 1))) {}

void EventTimeline::setFrame(Int frameIndex, Float time, std::shared_ptr<Event> event) {
    if (frameIndex < 0 || static_cast<std::size_t>(frameIndex) >= events.size()) return;
    frames.set(frameIndex, time);
    events[static_cast<std::size_t>(frameIndex)] = std::move(event);
}

void EventTimeline::apply(Skeleton&, Float lastTime, Float time, EventList* firedEvents, Float) const {
    if (firedEvents == nullptr) return;
    fire(lastTime, time, *firedEvents, true);
}

void EventTimeline::fire(Float lastTime, Float time, EventList& firedEvents, bool mayWrap) const {
    Int frameCount = get_frameCount();
    if (frameCount == 0) return;
    if (lastTime > time) {
        // Wrapped: first the keys after lastTime up to the end. The catch-up
        // pass never wraps again, so a lastTime beyond its end fires nothing
        // instead of recursing without end.
        if (!mayWrap) return;
        // With keys at 0, 0.5 and 1, going from 0.8 to 0.2 fires the key at 1 here. Setting
        // lastTime to -1 then lets the key at 0 fire too, which a start of 0 would count as
        // already passed.
        fire(lastTime, 32767, firedEvents, false);
        lastTime = -1;
    } else if (lastTime >= frames[frameCount - 1]) {
        return;
    }
    if (time < frames[0]) return;

    Int k;
    if (lastTime < frames[0]) {
        k = 0;
    } else {
        // Starts at the first key after lastTime, stepping back over keys with an equal time so
        // that all of them fire.
        k = Animation::binarySearch1(frames, lastTime);
        while (k > 0 && frames[k - 1] == frames[k]) k--;
    }
    // Keys without an event are skipped, so the list receives no null entries.
    for (; k < frameCount && time >= frames[k]; k++) {
        if (static_cast<std::size_t>(k) < events.size() && events[static_cast<std::size_t>(k)])
            firedEvents.push_back(events[static_cast<std::size_t>(k)]);
    }
}
