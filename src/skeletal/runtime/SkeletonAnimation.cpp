/*
 * Keeps an animation state beside the sprite's skeleton; each step advances the state, poses the
 * skeleton with it and recomputes the world transforms.
 */
#include "skeletal/runtime/SkeletonAnimation.h"

#include <utility>

#include "skeletal/runtime/AnimationState.h"
#include "skeletal/runtime/AnimationStateData.h"
#include "skeletal/runtime/Skeleton.h"

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<SkeletonData> skeletonData,
                                     std::shared_ptr<AnimationStateData> stateData, bool renderMeshes,
                                     std::shared_ptr<DisplayObject> canvas)
    : SkeletonSprite(skeletonData, renderMeshes, std::move(canvas)) {
    // The base was given a copy of skeletonData, so it can be moved from here.
    if (!stateData) stateData = std::make_shared<AnimationStateData>(std::move(skeletonData));
    state = std::make_shared<AnimationState>(std::move(stateData));
}

void SkeletonAnimation::advanceTime(Float delta) {
    // Scaled here, while the base gets the plain delta and scales it itself: 0.1 at timeScale 2
    // advances both by 0.2.
    state->update(timeScale * delta);
    state->apply(skeleton.get());
    skeleton->updateWorldTransform();
    SkeletonSprite::advanceTime(delta);
}
