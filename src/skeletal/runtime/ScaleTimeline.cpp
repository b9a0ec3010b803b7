/*
 * Moves a bone's scale toward its setup scale times the keyed factors.
 */
#include "skeletal/runtime/ScaleTimeline.h"

#include "skeletal/data/BoneData.h"
#include "skeletal/runtime/Bone.h"

ScaleTimeline::ScaleTimeline(Int frameCount) : TranslateTimeline(frameCount) {}

void ScaleTimeline::apply(Skeleton& skeleton, Float, Float time, EventList*, Float alpha) const {
    Bone* bone = targetBone(skeleton);
    Float x, y;
    if (bone == nullptr || !keyedValues(time, x, y)) return;
    // Setup 2, key 1.5, current 1, alpha 0.5: 1 + (3 - 1) * 0.5 = 2.
    bone->scaleX += (bone->data->scaleX * x - bone->scaleX) * alpha;
    bone->scaleY += (bone->data->scaleY * y - bone->scaleY) * alpha;
}
