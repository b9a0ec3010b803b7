#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Numbers.h"

class Animation;
class Event;

// One animation playing, or queued to play, on a track of an AnimationState.
// All times are in seconds; every field is public because the game's
// wrapper writes time directly.
class TrackEntry {
public:
    // The entry queued to follow this one on its track.
    std::shared_ptr<TrackEntry> next;
    // The entry this one is cross-fading from.
    std::shared_ptr<TrackEntry> previous;
    std::shared_ptr<Animation> animation;
    bool loop = false;
    // For a queued entry: the lastTime of the entry before it at which this
    // one starts.
    Float delay = 0;
    // Own play time, advanced by update; not wrapped by looping.
    Float time = 0;
    // time at the end of the last apply; -1 until first applied.
    Float lastTime = -1;
    Float endTime = 0;
    Float timeScale = 1;
    Float mixTime = 0;
    Float mixDuration = 0;
    // Exactly 1 poses fully; any other value blends with that weight.
    Float mix = 1;

    // Empty callbacks are skipped.
    std::function<void(Int trackIndex)> onStart;
    std::function<void(Int trackIndex)> onEnd;
    std::function<void(Int trackIndex, Int count)> onComplete;
    std::function<void(Int trackIndex, const std::shared_ptr<Event>& event)> onEvent;

    // The animation's name, or "<none>".
    std::string toString() const;
};
