/*
 * The constructor rejects a null definition, which toString relies on when it reads the name.
 */
#include "skeletal/runtime/Event.h"

#include <utility>

#include "skeletal/data/EventData.h"
#include "skeletal/data/Exception.h"

Event::Event(std::shared_ptr<EventData> data) {
    if (!data) throw Exception("data cannot be null.");
    this->data = std::move(data);
}

std::string Event::toString() const { return data->name; }
