#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"
#include "skeletal/data/NullableString.h"

class BoneData;

// One slot of a skeleton's setup pose: the bone it follows, its setup colour
// (0 to 1 per channel) and the attachment it shows in the setup pose.
class SlotData {
public:
    // Raises Exception "name cannot be null.", then "boneData cannot be null.".
    SlotData(const NullableString& name, std::shared_ptr<BoneData> boneData);

    std::string name;
    std::shared_ptr<BoneData> boneData;
    Float r = 1;
    Float g = 1;
    Float b = 1;
    Float a = 1;
    // Null: the slot shows nothing in the setup pose.
    NullableString attachmentName;
    bool additiveBlending = false;

    std::string toString() const { return name; }
};
