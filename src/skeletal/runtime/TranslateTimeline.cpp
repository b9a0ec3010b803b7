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
    if (time >= frames[length - 3]) {
        x = frames[length - 2];
        y = frames[length - 1];
        return true;
    }
    Int f = Animation::binarySearch(frames, time, 3);
    Float percent = keyPercent(frames, f, 3, time);
    Float prevX = frames[f - 2], prevY = frames[f - 1];
    x = prevX + (frames[f + FRAME_X] - prevX) * percent;
    y = prevY + (frames[f + FRAME_Y] - prevY) * percent;
    return true;
}

void TranslateTimeline::apply(Skeleton& skeleton, Float, Float time, EventList*, Float alpha) const {
    Bone* bone = targetBone(skeleton);
    Float x, y;
    if (bone == nullptr || !keyedValues(time, x, y)) return;
    bone->x += (bone->data->x + x - bone->x) * alpha;
    bone->y += (bone->data->y + y - bone->y) * alpha;
}
