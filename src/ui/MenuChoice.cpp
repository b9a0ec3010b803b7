/*
 * Turns held directions and a held confirm button into single menu steps. update first handles
 * released directions, then counts the delay down, then moves, then decides on the confirm; State
 * holds references, so its writes land in the menu's own fields. highlight stands apart and eases
 * the scales for the selection it is given.
 */
#include "ui/MenuChoice.h"

#include "app/Audio.h"
#include "app/Controller.h"
#include "app/Sounds.h"
#include "ui/Button.h"

namespace {

bool downHeld(const Controller& c) { return c.D_DOWN || c.LEFT_ANALOG.y > MenuChoice::STICK; }
bool upHeld(const Controller& c) { return c.D_UP || c.LEFT_ANALOG.y < -MenuChoice::STICK; }
// Strict on both sides, like the two tests above: a stick at exactly 0.3 is neither held nor
// released.
bool released(const Controller& c) {
    return !c.D_UP && !c.D_DOWN && c.LEFT_ANALOG.y > -MenuChoice::STICK && c.LEFT_ANALOG.y < MenuChoice::STICK;
}

}  // namespace

bool MenuChoice::update(State state, Int count, const std::vector<std::shared_ptr<Controller>>& drivers,
                        bool confirmHeld, bool wrap, bool confirmAllowed) {
    for (const auto& c : drivers) {
        if (c && released(*c)) {
            state.controllerDelay = 0;
            state.moveHeld = false;
        }
    }
    // The value before the decrement decides: a delay of 10 blocks ten updates and the eleventh
    // may move.
    const Int d = state.controllerDelay;
    state.controllerDelay -= 1;

    bool moved = false;
    if (d <= 0 && count > 0) {
        bool down = false, up = false;
        for (const auto& c : drivers) {
            if (c && downHeld(*c)) down = true;
            if (c && upHeld(*c)) up = true;
        }
        const Int last = count - 1;
        Int next = state.selection;
        if (down) next = state.selection >= last ? (wrap ? 0 : last) : state.selection + 1;
        else if (up) next = state.selection <= 0 ? (wrap ? last : 0) : state.selection - 1;
        if (next != state.selection) {
            Audio::playSound(Sounds::ui_mouseover);
            // moveHeld is read before it is set, so the first move of a hold gets the longer
            // delay.
            state.controllerDelay = state.moveHeld ? MOVE_DELAY : FIRST_REPEAT_DELAY;
            state.moveHeld = true;
            state.selection = next;
            moved = true;
        }
    }

    if (!confirmHeld) state.confirmReleased = true;
    // confirmReleased makes a held button count once, until an update sees it up again.
    if (confirmAllowed && d <= 0 && !moved && confirmHeld && state.confirmReleased) {
        state.confirmReleased = false;
        return true;
    }
    return false;
}

void MenuChoice::highlight(const std::vector<std::shared_ptr<Button>>& entries, Int selection,
                           const std::vector<Float>& selectedScale) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& button = entries[i];
        if (!button) continue;
        const bool selected = static_cast<Int>(i) == selection;
        const Float target = selected ? (i < selectedScale.size() ? selectedScale[i] : 1.2) : 1.0;
        // From 1 toward 1.2 the first step adds 0.2 / 3, giving about 1.067.
        button->scaleX += (target - button->scaleX) / (selected ? 3 : 5);
        button->scaleY = button->scaleX;
    }
}
