#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Numbers.h"
#include "skeletal/data/GrowableArray.h"
#include "skeletal/data/NullableString.h"
#include "skeletal/runtime/Timeline.h"

class Skeleton;

// A named, fixed list of timelines with a duration in seconds. Applying it
// poses a skeleton at a time; its event timelines report the events keyed
// between the last time and the time.
class Animation {
public:
    // Raises Exception "name cannot be null." (an empty name is accepted).
    Animation(const NullableString& name, std::vector<std::shared_ptr<Timeline>> timelines, Float duration);

    std::vector<std::shared_ptr<Timeline>> timelines;
    std::string name;
    Float duration = 0;

    // Poses the skeleton fully. With loop and a duration other than 0 both
    // times are first taken modulo the duration (keeping their sign, so a
    // last time of -1 stays negative). Raises Exception "skeleton cannot be
    // null.".
    void apply(Skeleton* skeleton, Float lastTime, Float time, bool loop, EventList* events) const;
    // The same, every timeline blending its value in with weight alpha.
    void mix(Skeleton* skeleton, Float lastTime, Float time, bool loop, EventList* events, Float alpha) const;

    std::string toString() const { return name; }

    // The entry index of the first key (of step entries) whose time is
    // greater than target. Needs two keys or more; the result lies between
    // step and (key count - 1) × step.
    static Int binarySearch(const FloatArray& values, Float target, Int step);
    // The same for keys of one entry each.
    static Int binarySearch1(const FloatArray& values, Float target);
    // The same by a scan from the start, or -1.
    static Int linearSearch(const FloatArray& values, Float target, Int step);
};

// Defined here so that the timelines inline it.
inline Int Animation::binarySearch(const FloatArray& values, Float target, Int step) {
    // Keys have at least one entry; a step below that names no key.
    if (step < 1) return step;
    Int low = 0;
    // Whole keys but the last two; at or below 0 the answer is the second key.
    Int high = values.length() / step - 2;
    if (high <= 0) return step;
    // Every key read lies below (high + 1) * step, inside the table.
    const Float* keys = values.values().data();
    Int current = static_cast<Int>(static_cast<unsigned>(high) >> 1);
    while (true) {
        if (keys[(current + 1) * step] <= target) low = current + 1;
        else high = current;
        if (low == high) return (low + 1) * step;
        current = static_cast<Int>(static_cast<unsigned>(low + high) >> 1);
    }
}
