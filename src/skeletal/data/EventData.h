#pragma once

#include <string>

#include "platform/Numbers.h"
#include "skeletal/data/NullableString.h"

// One event definition with the default values of its payload.
class EventData {
public:
    // Raises Exception "name cannot be null.".
    explicit EventData(const NullableString& name);

    std::string name;
    Int intValue = 0;
    Float floatValue = 0;
    NullableString stringValue;

    std::string toString() const { return name; }
};
