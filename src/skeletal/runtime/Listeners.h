#pragma once

#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "platform/Numbers.h"

class Event;

// What a listener is told besides the track index: nothing (start and end),
// the completion count, or the reported event.
using ListenerValue = std::variant<std::monostate, Int, std::shared_ptr<Event>>;
using ListenerFunction = std::function<void(Int trackIndex, const ListenerValue& value)>;
// A listener is a handle on its function, so that the same handle can be
// removed again: remove compares handles, not functions.
using Listener = std::shared_ptr<const ListenerFunction>;

// A list of listeners told in order. Listeners run synchronously and may add
// or remove listeners while they are told.
class Listeners {
public:
    std::vector<Listener> listeners;

    // A handle on the function, ready to add (and later remove).
    static Listener make(ListenerFunction function);

    // Appends the listener (the same one may be added twice). Raises
    // Exception "listener cannot be null.".
    void add(Listener listener);
    // Removes the first occurrence; nothing when absent. Raises Exception
    // "listener cannot be null.".
    void remove(const Listener& listener);
    // Calls every listener in list order, reading the length afresh before
    // each call: a listener added during the pass is called in it, and one
    // that removes itself makes the pass skip the listener after it.
    void invoke(Int trackIndex, const ListenerValue& value);
};
