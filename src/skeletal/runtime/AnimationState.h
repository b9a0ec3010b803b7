#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Numbers.h"
#include "skeletal/data/NullableString.h"
#include "skeletal/runtime/Listeners.h"
#include "skeletal/runtime/Timeline.h"

class Animation;
class AnimationStateData;
class Skeleton;
class TrackEntry;

// Plays animations on numbered tracks of one skeleton: per track a current
// entry, a chain of entries queued behind it and, during a cross-fade, the
// entry it fades from. Each frame the owner calls update with the elapsed
// seconds, then apply with the skeleton. Callbacks and listeners run
// synchronously inside update, apply, setCurrent and the clears, and may call
// back into the state.
class AnimationState {
public:
    // Raises Exception "data cannot be null.".
    explicit AnimationState(std::shared_ptr<AnimationStateData> data);

    std::shared_ptr<AnimationStateData> data;
    // Index = track number; a slot may be empty.
    std::vector<std::shared_ptr<TrackEntry>> tracks;
    // Scratch list the animations report into during apply.
    EventList events;
    Listeners onStart;
    Listeners onEnd;
    Listeners onComplete;
    Listeners onEvent;
    Float timeScale = 1;
    // Whether the highest-numbered non-empty track completed during the last
    // apply.
    bool animCompleted = false;
    // The entry made by the last setAnimation.
    std::shared_ptr<TrackEntry> lastTrackEntry;

    // Advances every track by delta seconds, starts queued entries whose
    // delay has passed and clears finished tracks above 0.
    void update(Float delta);
    // Poses the skeleton from every track in track order and tells events
    // and completions.
    void apply(Skeleton* skeleton);
    void clearTracks();
    void clearTrack(Int trackIndex);
    // The current entry of the track, growing tracks with empty slots up to
    // the index when it is too short.
    std::shared_ptr<TrackEntry> expandToIndex(Int index);
    void setCurrent(Int index, std::shared_ptr<TrackEntry> entry);
    // Raises Exception "Animation not found: " and the name.
    std::shared_ptr<TrackEntry> setAnimationByName(Int trackIndex, const NullableString& animationName, bool loop);
    // The new entry is current at once; entries queued on the track are
    // dropped with the one it replaces. Raises Exception "animation cannot be
    // null.".
    std::shared_ptr<TrackEntry> setAnimation(Int trackIndex, std::shared_ptr<Animation> animation, bool loop);
    std::shared_ptr<TrackEntry> addAnimationByName(Int trackIndex, const NullableString& animationName, bool loop,
                                                   Float delay);
    // Queues the entry after the last entry of the track (current at once,
    // without notifications, on an empty track). A delay of 0 or less is
    // counted back from the end of the entry before it, less the mix.
    std::shared_ptr<TrackEntry> addAnimation(Int trackIndex, std::shared_ptr<Animation> animation, bool loop,
                                             Float delay);
    // The track's entry, or lastTrackEntry when the track has none.
    std::shared_ptr<TrackEntry> getCurrent(Int trackIndex) const;

    // The current entries' animation names in track order, or "<none>".
    std::string toString() const;

private:
    std::shared_ptr<TrackEntry> trackAt(std::size_t index) const;
    std::shared_ptr<Animation> findAnimation(const NullableString& animationName) const;
    static std::shared_ptr<TrackEntry> newEntry(std::shared_ptr<Animation> animation, bool loop);
};
