#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"
#include "skeletal/data/NullableString.h"

// One bone of a skeleton's setup pose. Lengths and positions are already
// multiplied by the reader's scale; rotation is in degrees.
class BoneData {
public:
    // Raises Exception "name cannot be null." for an absent name. A null
    // parent makes a root bone.
    BoneData(const NullableString& name, std::shared_ptr<BoneData> parent);

    std::string name;
    std::shared_ptr<BoneData> parent;
    Float length = 0;
    Float x = 0;
    Float y = 0;
    Float rotation = 0;
    Float scaleX = 1;
    Float scaleY = 1;
    bool inheritScale = true;
    bool inheritRotation = true;
    bool flipX = false;
    bool flipY = false;

    std::string toString() const { return name; }
};
