/*
 * Keeps shared function handles in order and calls them in turn. Wrapping the same function twice
 * gives two different handles, so a caller must keep the one it added to remove it.
 */
#include "skeletal/runtime/Listeners.h"

#include <algorithm>
#include <utility>

#include "skeletal/data/Exception.h"

Listener Listeners::make(ListenerFunction function) {
    return std::make_shared<const ListenerFunction>(std::move(function));
}

void Listeners::add(Listener listener) {
    if (!listener) throw Exception("listener cannot be null.");
    listeners.push_back(std::move(listener));
}

void Listeners::remove(const Listener& listener) {
    if (!listener) throw Exception("listener cannot be null.");
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end()) listeners.erase(it);
}

void Listeners::invoke(Int trackIndex, const ListenerValue& value) {
    for (std::size_t i = 0; i < listeners.size(); i++) {
        // Held for the call: the listener may remove itself.
        Listener listener = listeners[i];
        // Invoking an empty std::function throws std::bad_function_call, so such a handle is
        // passed over.
        if (listener && *listener) (*listener)(trackIndex, value);
    }
}
