#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Numbers.h"
#include "skeletal/data/NullableString.h"

class Animation;
class SkeletonData;

// The cross-fade durations, in seconds, between ordered pairs of animations
// of one skeleton. Pairs are told apart by the animations' names.
class AnimationStateData {
public:
    explicit AnimationStateData(std::shared_ptr<SkeletonData> skeletonData);

    std::shared_ptr<SkeletonData> skeletonData;
    // Keyed by the first name, ":" and the second name.
    std::map<std::string, Float> animationToMixTime;
    // The duration of a pair without an entry.
    Float defaultMix = 0;

    // Raises Exception "Animation not found: " and the from name, then the to
    // name.
    void setMixByName(const NullableString& fromName, const NullableString& toName, Float duration);
    // Raises Exception "from cannot be null.", then "to cannot be null.".
    void setMix(const std::shared_ptr<Animation>& from, const std::shared_ptr<Animation>& to, Float duration);
    // defaultMix also when either animation is null.
    Float getMix(const std::shared_ptr<Animation>& from, const std::shared_ptr<Animation>& to) const;
};
