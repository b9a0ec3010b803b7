#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"
#include "skeletal/data/GrowableArray.h"

class BoneData;
class Skeleton;

// The posed counterpart of a BoneData: the local transform that the setup
// pose, the timelines and IK write, and the world transform computed from it
// once per pass (Skeleton::updateWorldTransform orders the passes).
class Bone {
public:
    // World y grows downward while the data's y axis points upward. One value
    // for the whole program: false at start, set true by the renderer.
    static bool yDown;

    // Raises Exception "data cannot be null.", then "skeleton cannot be
    // null."; a null parent makes a root bone. Ends in the setup pose with
    // every world field 0.
    Bone(std::shared_ptr<BoneData> data, Skeleton* skeleton, std::shared_ptr<Bone> parent);

    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;

    std::shared_ptr<BoneData> data;
    // The owning skeleton; a bone lives exactly as long as it.
    Skeleton* skeleton = nullptr;
    std::shared_ptr<Bone> parent;
    // World matrix: local axes into world space.
    Float m00 = 0;
    Float m01 = 0;
    Float m10 = 0;
    Float m11 = 0;
    Float worldX = 0;
    Float worldY = 0;
    // Degrees.
    Float worldRotation = 0;
    Float worldScaleX = 0;
    Float worldScaleY = 0;
    bool worldFlipX = false;
    bool worldFlipY = false;
    Float x = 0;
    Float y = 0;
    // Degrees, as the setup pose and the rotate timeline leave it.
    Float rotation = 0;
    // The rotation the world transform uses: the skeleton copies rotation
    // into it at the start of every pass and IK may replace it.
    Float rotationIK = 0;
    Float scaleX = 0;
    Float scaleY = 0;
    bool flipX = false;
    bool flipY = false;

    // From the local fields and the parent's world fields (a root: the
    // skeleton's flips) and yDown.
    void updateWorldTransform();
    void setToSetupPose();
    // Replace entries 0 and 1 (a point) in place. Arrays shorter than two
    // entries are grown with zeros first.
    void worldToLocal(FloatArray& world) const;
    void localToWorld(FloatArray& local) const;

    std::string toString() const;
};
