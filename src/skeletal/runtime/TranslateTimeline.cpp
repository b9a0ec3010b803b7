#include "skeletal/runtime/TranslateTimeline.h"

#include "skeletal/data/BoneData.h"
#include "skeletal/runtime/Animation.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Skeleton.h"

TranslateTimeline::TranslateTimeline(Int frameCount) : CurveTimeline(frameCount), frames(tableLength(frameCount, 3)) {}

void TranslateTimeline::setFrame(Int frameIndex, Float time, Float x, Float y) {
    frameIndex *= 3;
    frames.set(frameIndex, time);
    frames.set(frameIndex + 1, x);
    frames.set(frameIndex + 2, y);
}

Bone* TranslateTimeline::targetBone(Skeleton& skeleton) const {
    if (boneIndex < 0 || static_cast<std::size_t>(boneIndex) >= skeleton.bones.size()) return nullptr;
    return skeleton.bones[static_cast<std::size_t>(boneIndex)].get();
}

bool TranslateTimeline::keyedValues(Float time, Float& x, Float& y) const {
    Int length = frames.length();
    if (length == 0 || time < frames[0]) return false;
    // In a table of two whole keys or more every entry read lies inside it
    // (the search returns a key from the second to the last), so it is read
    // in place, without a check per entry. Any other table reads through
    // the array, which gives 0 past its end: a time that is not a number
    // passes both tests to the search, which answers "the second key" even
    // where there is none.
    if (length % 3 == 0 && length >= 6) keyedValues(frames.values().data(), length, time, x, y);
    else keyedValues(frames, length, time, x, y);
    return true;
}

template <typename Keys>
void TranslateTimeline::keyedValues(const Keys& keys, Int length, Float time, Float& x, Float& y) const {
    if (time >= keys[length - 3]) {
        x = keys[length - 2];
        y = keys[length - 1];
        return;
    }
    Int f = Animation::binarySearch(frames, time, 3);
    Float percent = keyPercent(keys, f, 3, time);
    Float prevX = keys[f - 2], prevY = keys[f - 1];
    x = prevX + (keys[f + FRAME_X] - prevX) * percent;
    y = prevY + (keys[f + FRAME_Y] - prevY) * percent;
}

void TranslateTimeline::apply(Skeleton& skeleton, Float, Float time, EventList*, Float alpha) const {
    Bone* bone = targetBone(skeleton);
    Float x, y;
    if (bone == nullptr || !keyedValues(time, x, y)) return;
    bone->x += (bone->data->x + x - bone->x) * alpha;
    bone->y += (bone->data->y + y - bone->y) * alpha;
}
