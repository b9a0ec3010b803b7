#pragma once

#include <memory>

#include "skeletal/runtime/SkeletonSprite.h"

class AnimationState;
class AnimationStateData;

// A skeleton renderer with an animation state of its own, advanced and
// applied by advanceTime. The game's Rig poses the skeleton with its own
// state instead and uses only the drawing.
class SkeletonAnimation : public SkeletonSprite {
public:
    // A null stateData gives the state new mix data for the skeleton data.
    SkeletonAnimation(std::shared_ptr<SkeletonData> skeletonData, std::shared_ptr<AnimationStateData> stateData,
                      bool renderMeshes, std::shared_ptr<DisplayObject> canvas);

    std::shared_ptr<AnimationState> state;

    // Updates and applies the state, computes the world transform, then
    // advances the skeleton's clock.
    void advanceTime(Float delta) override;
};
