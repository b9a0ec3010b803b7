#include "skeletal/runtime/AnimationState.h"

#include <cmath>
#include <utility>

#include "skeletal/data/BoneData.h"
#include "skeletal/data/Exception.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/runtime/Animation.h"
#include "skeletal/runtime/AnimationStateData.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Event.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/TrackEntry.h"

namespace {
// The timelines read and write the skeleton's bones and their setup values
// in the order of their animation, one bone after another: with many
// skeletons none of them is in cache. They are fetched before the tracks are
// applied, the bones in one pass and their setup values in a second (whose
// addresses the first brought in), so that the fetches overlap. Always
// inlined: the compiler takes a separate function whose only effect is
// prefetching for one without effect, and drops its calls.
[[gnu::always_inline]] inline void prefetchBones(const Skeleton& skeleton) {
    for (const auto& bone : skeleton.bones) {
        if (!bone) continue;
        __builtin_prefetch(bone.get());
        __builtin_prefetch(&bone->x);
        __builtin_prefetch(&bone->scaleY);
    }
    for (const auto& bone : skeleton.bones) {
        if (!bone || !bone->data) continue;
        __builtin_prefetch(&bone->data->x);
        __builtin_prefetch(&bone->data->scaleY);
    }
}
}  // namespace

AnimationState::AnimationState(std::shared_ptr<AnimationStateData> data) {
    if (!data) throw Exception("data cannot be null.");
    this->data = std::move(data);
}

std::shared_ptr<TrackEntry> AnimationState::trackAt(std::size_t index) const {
    return index < tracks.size() ? tracks[index] : nullptr;
}

void AnimationState::update(Float delta) {
    // The count is taken once; callbacks may change tracks, which is read
    // afresh at every index.
    std::size_t count = tracks.size();
    if (count == 0) return;
    delta *= timeScale;
    for (std::size_t i = 0; i < count; i++) {
        // Read in place, without taking a share of it: no callback runs
        // before setCurrent or clearTrack (each holds what it works on), and
        // after them the entry is not read again.
        TrackEntry* current = i < tracks.size() ? tracks[i].get() : nullptr;
        if (!current) continue;

        current->time += current->timeScale * delta;
        if (current->previous) {
            // The cross-fade runs at the time scale of the entry fading out.
            Float previousDelta = current->previous->timeScale * delta;
            current->previous->time += previousDelta;
            current->mixTime += previousDelta;
        }

        if (current->next) {
            std::shared_ptr<TrackEntry> next = current->next;
            next->time = current->lastTime - next->delay;
            if (next->time >= 0) setCurrent(static_cast<Int>(i), next);
        } else if (i > 0 && !current->loop && current->lastTime >= current->endTime) {
            // Track 0 keeps its finished entry, whose last frame stays posed.
            clearTrack(static_cast<Int>(i));
        }
    }
}

void AnimationState::apply(Skeleton* skeleton) {
    std::size_t count = tracks.size();
    if (count == 0) return;
    if (skeleton) prefetchBones(*skeleton);
    for (std::size_t i = 0; i < count; i++) {
        // Read in place while the animations pose the skeleton (they call
        // nothing back); a share of it is taken only before a callback,
        // which may replace or clear the track.
        TrackEntry* entry = i < tracks.size() ? tracks[i].get() : nullptr;
        if (!entry || !entry->animation) continue;
        std::shared_ptr<TrackEntry> held;
        auto hold = [&] {
            if (!held) held = tracks[i];
        };
        Int trackIndex = static_cast<Int>(i);

        events.clear();
        Float time = entry->time;
        Float lastTime = entry->lastTime;
        Float endTime = entry->endTime;
        bool loop = entry->loop;
        // A non-looping entry that has ended stays at its end: its kept
        // last time runs on (a queued entry starts by it), but a last time
        // beyond the end would read to the event timeline as a loop wrap and
        // fire every event again each frame.
        if (!loop && time > endTime) time = endTime;
        if (!loop && lastTime > endTime) lastTime = endTime;

        TrackEntry* previous = entry->previous.get();
        if (previous && !previous->animation) {
            previous = nullptr;
            entry->previous = nullptr;
        }
        if (!previous) {
            if (entry->mix == 1) entry->animation->apply(skeleton, lastTime, time, loop, &events);
            else entry->animation->mix(skeleton, lastTime, time, loop, &events, entry->mix);
        } else {
            Float previousTime = previous->time;
            if (!previous->loop && previousTime > previous->endTime) previousTime = previous->endTime;
            previous->animation->apply(skeleton, previousTime, previousTime, previous->loop, nullptr);

            Float alpha = entry->mixTime / entry->mixDuration * entry->mix;
            if (alpha >= 1) {
                alpha = 1;
                entry->previous = nullptr;
            }
            entry->animation->mix(skeleton, lastTime, time, loop, &events, alpha);
        }

        if (!events.empty()) hold();
        for (std::size_t e = 0; e < events.size(); e++) {
            std::shared_ptr<Event> event = events[e];
            // Copies, so that a callback may replace itself while it runs.
            if (auto callback = entry->onEvent) callback(trackIndex, event);
            onEvent.invoke(trackIndex, event);
        }

        animCompleted = false;
        bool completed;
        if (loop) completed = endTime == 0 || std::fmod(lastTime, endTime) > std::fmod(time, endTime);
        else completed = time >= endTime && endTime > lastTime;
        if (completed) {
            hold();
            animCompleted = true;
            // Whole loops played (1 for an entry that stops at its end).
            Int completions = endTime != 0 ? toInt(time / endTime) : 0;
            if (auto callback = entry->onComplete) callback(trackIndex, completions);
            onComplete.invoke(trackIndex, completions);
        }

        entry->lastTime = entry->time;
    }
}

void AnimationState::clearTracks() {
    std::size_t count = tracks.size();
    for (std::size_t i = 0; i < count; i++) clearTrack(static_cast<Int>(i));
    tracks.clear();
}

void AnimationState::clearTrack(Int trackIndex) {
    if (trackIndex < 0) return;
    std::shared_ptr<TrackEntry> current = trackAt(static_cast<std::size_t>(trackIndex));
    if (!current) return;
    if (auto callback = current->onEnd) callback(trackIndex);
    onEnd.invoke(trackIndex, std::monostate{});
    // The slot is emptied after the notifications, as it is found then.
    if (static_cast<std::size_t>(trackIndex) < tracks.size()) tracks[static_cast<std::size_t>(trackIndex)] = nullptr;
}

std::shared_ptr<TrackEntry> AnimationState::expandToIndex(Int index) {
    if (index < 0) return nullptr;
    auto slot = static_cast<std::size_t>(index);
    if (slot < tracks.size()) return tracks[slot];
    tracks.resize(slot + 1);
    return nullptr;
}

void AnimationState::setCurrent(Int index, std::shared_ptr<TrackEntry> entry) {
    if (index < 0 || !entry) return;
    std::shared_ptr<TrackEntry> current = expandToIndex(index);
    if (current) {
        std::shared_ptr<TrackEntry> previous = current->previous;
        current->previous = nullptr;
        // The replaced entry's queue goes with it. Unlinking it also keeps a
        // queued entry that starts now from holding, as its previous, the
        // entry that holds it as next: a cycle that would outlive the state.
        current->next = nullptr;

        if (auto callback = current->onEnd) callback(index);
        onEnd.invoke(index, std::monostate{});

        entry->mixDuration = data->getMix(current->animation, entry->animation);
        if (entry->mixDuration > 0) {
            entry->mixTime = 0;
            // A replaced entry that had run less than half of its own
            // cross-fade is dropped: the new entry fades from the one it was
            // fading from.
            if (previous && current->mixTime / current->mixDuration < 0.5) entry->previous = previous;
            else entry->previous = current;
        }
    }

    // A callback above may have shortened the list.
    expandToIndex(index);
    tracks[static_cast<std::size_t>(index)] = entry;

    if (auto callback = entry->onStart) callback(index);
    onStart.invoke(index, std::monostate{});
}

std::shared_ptr<Animation> AnimationState::findAnimation(const NullableString& animationName) const {
    std::shared_ptr<Animation> animation;
    if (data->skeletonData) animation = data->skeletonData->findAnimation(animationName);
    else if (!animationName) throw Exception("animationName cannot be null.");
    if (!animation) throw Exception("Animation not found: " + *animationName);
    return animation;
}

std::shared_ptr<TrackEntry> AnimationState::newEntry(std::shared_ptr<Animation> animation, bool loop) {
    if (!animation) throw Exception("animation cannot be null.");
    auto entry = std::make_shared<TrackEntry>();
    entry->endTime = animation->duration;
    entry->animation = std::move(animation);
    entry->loop = loop;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::setAnimationByName(Int trackIndex, const NullableString& animationName,
                                                               bool loop) {
    return setAnimation(trackIndex, findAnimation(animationName), loop);
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(Int trackIndex, std::shared_ptr<Animation> animation,
                                                         bool loop) {
    std::shared_ptr<TrackEntry> entry = newEntry(std::move(animation), loop);
    setCurrent(trackIndex, entry);
    lastTrackEntry = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::addAnimationByName(Int trackIndex, const NullableString& animationName,
                                                               bool loop, Float delay) {
    return addAnimation(trackIndex, findAnimation(animationName), loop, delay);
}

std::shared_ptr<TrackEntry> AnimationState::addAnimation(Int trackIndex, std::shared_ptr<Animation> animation,
                                                         bool loop, Float delay) {
    std::shared_ptr<TrackEntry> entry = newEntry(std::move(animation), loop);
    std::shared_ptr<TrackEntry> last = expandToIndex(trackIndex);
    if (last) {
        while (last->next) last = last->next;
        last->next = entry;
    } else if (trackIndex >= 0) {
        tracks[static_cast<std::size_t>(trackIndex)] = entry;
    }

    if (delay <= 0) {
        if (last) delay = last->endTime - data->getMix(last->animation, entry->animation) + delay;
        else delay = 0;
    }
    entry->delay = delay;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::getCurrent(Int trackIndex) const {
    if (trackIndex < 0) return lastTrackEntry;
    std::shared_ptr<TrackEntry> entry = trackAt(static_cast<std::size_t>(trackIndex));
    return entry ? entry : lastTrackEntry;
}

std::string AnimationState::toString() const {
    std::string text;
    for (const std::shared_ptr<TrackEntry>& entry : tracks) {
        if (!entry) continue;
        if (!text.empty()) text += ", ";
        text += entry->toString();
    }
    return text.empty() ? "<none>" : text;
}
