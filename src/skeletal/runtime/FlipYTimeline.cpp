/*
 * Inherits key storage and timing, and redirects only the final write to flipY.
 */
#include "skeletal/runtime/FlipYTimeline.h"

#include "skeletal/runtime/Bone.h"

FlipYTimeline::FlipYTimeline(Int frameCount) : FlipXTimeline(frameCount) {}

void FlipYTimeline::setFlip(Bone& bone, bool flip) const { bone.flipY = flip; }
