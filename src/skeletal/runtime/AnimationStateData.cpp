/*
 * Keeps cross-fade durations in one map, under a key joined from two animation names. Setting by
 * name resolves both through the skeleton data and ends in setMix, so either route writes the same
 * entry.
 */
#include "skeletal/runtime/AnimationStateData.h"

#include <utility>

#include "skeletal/data/Exception.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/runtime/Animation.h"

AnimationStateData::AnimationStateData(std::shared_ptr<SkeletonData> skeletonData)
    : skeletonData(std::move(skeletonData)) {}

void AnimationStateData::setMixByName(const NullableString& fromName, const NullableString& toName,
                                      Float duration) {
    if (!skeletonData) throw Exception("skeletonData cannot be null.");
    std::shared_ptr<Animation> from = skeletonData->findAnimation(fromName);
    if (!from) throw Exception("Animation not found: " + *fromName);
    std::shared_ptr<Animation> to = skeletonData->findAnimation(toName);
    if (!to) throw Exception("Animation not found: " + *toName);
    // Reached only with both names resolved, so a failed lookup leaves the map unchanged.
    setMix(from, to, duration);
}

void AnimationStateData::setMix(const std::shared_ptr<Animation>& from, const std::shared_ptr<Animation>& to,
                                Float duration) {
    if (!from) throw Exception("from cannot be null.");
    if (!to) throw Exception("to cannot be null.");
    // Direction counts: "walk:run" and "run:walk" are separate entries. Setting a pair again
    // overwrites its duration.
    animationToMixTime[from->name + ":" + to->name] = duration;
}

Float AnimationStateData::getMix(const std::shared_ptr<Animation>& from, const std::shared_ptr<Animation>& to) const {
    if (!from || !to) return defaultMix;
    auto it = animationToMixTime.find(from->name + ":" + to->name);
    // A stored 0 wins over defaultMix, so one pair can switch without a fade.
    return it != animationToMixTime.end() ? it->second : defaultMix;
}
