/*
 * Keeps keys in one flat array and moves a constraint's mix and bend direction to their values at
 * the given time. Times before the first key, an empty table or an index outside the skeleton's
 * constraints change nothing.
 */
#include "skeletal/runtime/IkConstraintTimeline.h"

#include "skeletal/runtime/Animation.h"
#include "skeletal/runtime/IkConstraint.h"
#include "skeletal/runtime/Skeleton.h"

IkConstraintTimeline::IkConstraintTimeline(Int frameCount)
    : CurveTimeline(frameCount), frames(tableLength(frameCount, 3)) {}

void IkConstraintTimeline::setFrame(Int frameIndex, Float time, Float mix, Int bendDirection) {
    // Key 2 fills entries 6, 7 and 8.
    frameIndex *= 3;
    frames.set(frameIndex, time);
    frames.set(frameIndex + 1, mix);
    frames.set(frameIndex + 2, bendDirection);
}

void IkConstraintTimeline::apply(Skeleton& skeleton, Float, Float time, EventList*, Float alpha) const {
    Int length = frames.length();
    if (length == 0 || time < frames[0]) return;
    if (ikConstraintIndex < 0 || static_cast<std::size_t>(ikConstraintIndex) >= skeleton.ikConstraints.size()) return;
    IkConstraint& constraint = *skeleton.ikConstraints[static_cast<std::size_t>(ikConstraintIndex)];

    // From the last key on there is no following key to interpolate towards.
    if (time >= frames[length - 3]) {
        constraint.mix += (frames[length - 2] - constraint.mix) * alpha;
        constraint.bendDirection = toInt(frames[length - 1]);
        return;
    }

    // f starts the key after time, so negative offsets read the key before it.
    Int f = Animation::binarySearch(frames, time, 3);
    Float prevMix = frames[f + PREV_FRAME_MIX];
    Float percent = keyPercent(frames, f, 3, time);
    Float mix = prevMix + (frames[f + FRAME_MIX] - prevMix) * percent;
    // A keyed mix of 0.4 with alpha 0.5 moves a current mix of 1 to 0.7.
    constraint.mix += (mix - constraint.mix) * alpha;
    constraint.bendDirection = toInt(frames[f + PREV_FRAME_BEND_DIRECTION]);
}
