#include "skeletal/runtime/Animation.h"

#include <cmath>
#include <utility>

#include "skeletal/data/Exception.h"

Animation::Animation(const NullableString& name, std::vector<std::shared_ptr<Timeline>> timelines, Float duration) {
    if (!name) throw Exception("name cannot be null.");
    this->name = *name;
    this->timelines = std::move(timelines);
    this->duration = duration;
}

void Animation::apply(Skeleton* skeleton, Float lastTime, Float time, bool loop, EventList* events) const {
    mix(skeleton, lastTime, time, loop, events, 1);
}

void Animation::mix(Skeleton* skeleton, Float lastTime, Float time, bool loop, EventList* events,
                    Float alpha) const {
    if (skeleton == nullptr) throw Exception("skeleton cannot be null.");
    if (loop && duration != 0) {
        time = std::fmod(time, duration);
        // A never-applied entry's last time (-1) stays negative: its
        // remainder is -0 when the duration divides 1, which would read as
        // "after a key at 0" and skip that key on the first loop.
        if (lastTime >= 0) lastTime = std::fmod(lastTime, duration);
    }
    // Fetched first, all at once: with many skeletons the timelines are
    // rarely in cache.
    for (const auto& timeline : timelines) __builtin_prefetch(timeline.get());
    std::size_t count = timelines.size();
    for (std::size_t i = 0; i < count; i++) {
        if (timelines[i]) timelines[i]->apply(*skeleton, lastTime, time, events, alpha);
    }
}

Int Animation::binarySearch1(const FloatArray& values, Float target) {
    Int low = 0;
    Int high = values.length() - 2;
    if (high <= 0) return 1;
    Int current = static_cast<Int>(static_cast<unsigned>(high) >> 1);
    while (true) {
        if (values[current + 1] <= target) low = current + 1;
        else high = current;
        if (low == high) return low + 1;
        current = static_cast<Int>(static_cast<unsigned>(low + high) >> 1);
    }
}

Int Animation::linearSearch(const FloatArray& values, Float target, Int step) {
    // A step below one would never leave the first key.
    if (step < 1) return -1;
    for (Int i = 0, last = values.length() - step; i <= last; i += step)
        if (values[i] > target) return i;
    return -1;
}
