#pragma once

#include <memory>
#include <vector>

#include "platform/Numbers.h"

class Event;
class Skeleton;

// The events an animation reports while it is applied, in the order fired.
using EventList = std::vector<std::shared_ptr<Event>>;

// The keyed values of one property of a bone, slot or IK constraint, or of
// the skeleton's draw order or events, over animation time in seconds. A
// timeline is filled once by the skeleton reader and afterwards only applied,
// so one set of timelines poses any number of skeletons of the same data.
class Timeline {
public:
    virtual ~Timeline() = default;

    // Poses the skeleton at time. lastTime is the time of the previous apply
    // of the same animation on the same track (greater than time after a
    // loop); the key-triggered timelines use it to tell which keys were
    // passed. firedEvents (may be null) receives events. alpha, 0 to 1, is
    // the weight of the keyed value against the current one (1 replaces).
    // A timeline whose index names nothing in the skeleton does nothing.
    virtual void apply(Skeleton& skeleton, Float lastTime, Float time, EventList* firedEvents,
                       Float alpha) const = 0;

    // keyCount × entriesPerKey, computed without overflow (negative counts
    // give 0): the length of a key table.
    static Int tableLength(Int keyCount, Int entriesPerKey);
};
