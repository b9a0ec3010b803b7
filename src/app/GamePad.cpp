#include "app/GamePad.h"

#include <utility>

#include "app/Controller.h"

namespace {
// Handlers may subscribe or unsubscribe while an event is handed out, so each
// event goes to the subscribers as they were when it arrived.
template <typename Fn>
void each(const std::vector<std::weak_ptr<Controller>>& listeners, Fn fn) {
    auto copy = listeners;
    for (const auto& weak : copy)
        if (auto c = weak.lock()) fn(*c);
}
}  // namespace

GamePad::GamePad(Int id, std::string name, std::string guid) : id(id), name(std::move(name)), guid(std::move(guid)) {}

std::string GamePad::toString() const { return "[GamePad " + std::to_string(id) + "]"; }

void GamePad::disconnected() {
    each(disconnectListeners, [](Controller& c) { c.GamePadDisconnected(); });
}

void GamePad::buttonUp(Int button) {
    each(buttonUpListeners, [button](Controller& c) { c.GamePadUp(button); });
}

void GamePad::buttonDown(Int button) {
    each(buttonDownListeners, [button](Controller& c) { c.GamePadDown(button); });
}

void GamePad::axis(Int axisNumber, Float value) {
    each(axisListeners, [axisNumber, value](Controller& c) { c.GamePadAxis(axisNumber, value); });
}
