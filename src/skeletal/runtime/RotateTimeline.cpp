#include "skeletal/runtime/RotateTimeline.h"

#include <cmath>

#include "skeletal/data/BoneData.h"
#include "skeletal/runtime/Animation.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Skeleton.h"

namespace {
// wrap for an amount outside -180 to 180.
[[gnu::noinline]] Float wrapOutside(Float amount) {
    if (!std::isfinite(amount)) return amount;
    if (std::fabs(amount) > 1e6) amount = std::fmod(amount, 360.0);
    while (amount > 180) amount -= 360;
    while (amount < -180) amount += 360;
    return amount;
}

// Into -180 to 180 by whole turns (exactly 180 and -180 stay). Huge amounts
// are first brought within one turn so that the loops stay short; an
// infinite or NaN amount is left alone. Most amounts are in range already
// (a NaN fails both tests), which is all that is inlined.
inline Float wrap(Float amount) {
    if (amount >= -180 && amount <= 180) return amount;
    return wrapOutside(amount);
}
}  // namespace

RotateTimeline::RotateTimeline(Int frameCount) : CurveTimeline(frameCount), frames(tableLength(frameCount, 2)) {}

void RotateTimeline::setFrame(Int frameIndex, Float time, Float angle) {
    frameIndex *= 2;
    frames.set(frameIndex, time);
    frames.set(frameIndex + 1, angle);
}

void RotateTimeline::apply(Skeleton& skeleton, Float, Float time, EventList*, Float alpha) const {
    Int length = frames.length();
    if (length == 0 || time < frames[0]) return;
    if (boneIndex < 0 || static_cast<std::size_t>(boneIndex) >= skeleton.bones.size()) return;
    Bone& bone = *skeleton.bones[static_cast<std::size_t>(boneIndex)];
    // In a table of two whole keys or more every entry read below lies
    // inside it (the search returns a key from the second to the last), so
    // it is read in place, without a check per entry. Any other table reads
    // through the array, which gives 0 past its end: a time that is not a
    // number passes both tests above to the search, which answers "the
    // second key" even where there is none.
    if (length % 2 == 0 && length >= 4) pose(bone, frames.values().data(), length, time, alpha);
    else pose(bone, frames, length, time, alpha);
}

template <typename Keys>
void RotateTimeline::pose(Bone& bone, const Keys& keys, Int length, Float time, Float alpha) const {
    if (time >= keys[length - 2]) {
        Float amount = wrap(bone.data->rotation + keys[length - 1] - bone.rotation);
        bone.rotation += amount * alpha;
        return;
    }

    Int f = Animation::binarySearch(frames, time, 2);
    Float percent = keyPercent(keys, f, 2, time);
    Float prevValue = keys[f - 1];
    Float amount = wrap(keys[f + FRAME_VALUE] - prevValue);
    amount = wrap(bone.data->rotation + (prevValue + amount * percent) - bone.rotation);
    bone.rotation += amount * alpha;
}
