/*
 * Copies the event's name and refuses an absent one.
 */
#include "skeletal/data/EventData.h"

#include "skeletal/data/Exception.h"

EventData::EventData(const NullableString& name) {
    if (!name) throw Exception("name cannot be null.");
    this->name = *name;
}
