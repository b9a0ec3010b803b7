#include "skeletal/runtime/FlipXTimeline.h"

#include "skeletal/runtime/Animation.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Skeleton.h"

FlipXTimeline::FlipXTimeline(Int frameCount) : frames(tableLength(frameCount, 2)) {}

Int FlipXTimeline::get_frameCount() const { return frames.length() / 2; }

void FlipXTimeline::setFrame(Int frameIndex, Float time, bool flip) {
    frameIndex *= 2;
    frames.set(frameIndex, time);
    frames.set(frameIndex + 1, flip ? 1 : 0);
}

void FlipXTimeline::apply(Skeleton& skeleton, Float lastTime, Float time, EventList*, Float) const {
    applyKeys(skeleton, lastTime, time, true);
}

void FlipXTimeline::applyKeys(Skeleton& skeleton, Float lastTime, Float time, bool mayWrap) const {
    Int length = frames.length();
    if (length == 0) return;
    if (time < frames[0]) {
        // Wrapped past the end since the last apply: a last key at or after
        // lastTime still acts. The catch-up pass never wraps again, whatever
        // the times, so it cannot recurse without end.
        if (mayWrap && lastTime > time) applyKeys(skeleton, lastTime, 2147483647.0, false);
        return;
    }
    if (lastTime > time) {
        if (!mayWrap) return;
        lastTime = -1;
    }

    Int frameIndex = (time >= frames[length - 2] ? length : Animation::binarySearch(frames, time, 2)) - 2;
    if (frames[frameIndex] < lastTime) return;
    if (boneIndex < 0 || static_cast<std::size_t>(boneIndex) >= skeleton.bones.size()) return;
    setFlip(*skeleton.bones[static_cast<std::size_t>(boneIndex)], frames[frameIndex + 1] != 0);
}

void FlipXTimeline::setFlip(Bone& bone, bool flip) const { bone.flipX = flip; }
