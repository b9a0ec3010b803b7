#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Numbers.h"
#include "skeletal/data/GrowableArray.h"

class Bone;
class IkConstraintData;
class Skeleton;

// Turns one bone to point at, or a parent-child chain of two bones to reach,
// the world position of a target bone. Writes only the bones' rotationIK, so
// mix blends between the animated and the solved rotation.
class IkConstraint {
public:
    // Scratch point of the two-bone solver (one thread, not re-entrant).
    static FloatArray tempPosition;
    // Degrees per radian.
    static constexpr Float radDeg = 180 / 3.141592653589793;

    // Raises Exception "data cannot be null.", then "skeleton cannot be
    // null.". Bones and target are found by name in the skeleton.
    IkConstraint(std::shared_ptr<IkConstraintData> data, Skeleton* skeleton);

    std::shared_ptr<IkConstraintData> data;
    std::vector<std::shared_ptr<Bone>> bones;
    std::shared_ptr<Bone> target;
    Int bendDirection = 0;
    Float mix = 0;

    // Solves with one or two bones; any other count, or a bone or target
    // that could not be found, does nothing.
    void apply();
    static void apply1(Bone& bone, Float targetX, Float targetY, Float alpha);
    static void apply2(Bone& parent, Bone& child, Float targetX, Float targetY, Int bendDirection, Float alpha);

    std::string toString() const;
};
