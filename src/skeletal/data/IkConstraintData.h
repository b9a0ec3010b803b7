#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Numbers.h"
#include "skeletal/data/NullableString.h"

class BoneData;

// One inverse-kinematics constraint of the setup pose: a chain of one bone
// or of a parent and its child that reaches for the target bone.
class IkConstraintData {
public:
    // Raises Exception "name cannot be null.".
    explicit IkConstraintData(const NullableString& name);

    std::string name;
    std::vector<std::shared_ptr<BoneData>> bones;
    std::shared_ptr<BoneData> target;
    // 1 or -1.
    Int bendDirection = 1;
    // 0: the animated pose; 1: the solved pose.
    Float mix = 1;

    std::string toString() const { return name; }
};
