#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"
#include "skeletal/data/NullableString.h"

class EventData;

// One keyed occurrence of an event: its definition plus the values keyed for
// this occurrence. Event timelines hold one per key and report it each time
// the key is passed.
class Event {
public:
    // Raises Exception "data cannot be null.".
    explicit Event(std::shared_ptr<EventData> data);

    std::shared_ptr<EventData> data;
    Int intValue = 0;
    Float floatValue = 0;
    NullableString stringValue;

    // The definition's name.
    std::string toString() const;
};
