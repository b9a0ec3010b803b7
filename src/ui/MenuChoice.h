#pragma once

#include <memory>
#include <vector>

#include "platform/Numbers.h"

class Button;
class Controller;

// The rule of a column of menu entries driven by controllers rather than the
// pointer (the pause menu, the title's Continue and New Game): the d-pad or
// the stick moves the highlight, wrapping at both ends (or stopping there),
// once at once, and while held once more after FIRST_REPEAT_DELAY + 1
// updates and then every MOVE_DELAY + 1 updates; a button
// confirms the highlighted entry on a frame without a move, once per press.
// The menu keeps the state in its own fields and calls update once per
// frame.
class MenuChoice {
public:
    // Updates between two moves of a held highlight, less one.
    static constexpr Int MOVE_DELAY = 10;
    // Updates from the first move of a hold to its first repeat, less one:
    // half a second, as a keyboard waits before it repeats a key, so a
    // short press (a tap lasts a few frames, or a whole batch of frames
    // on a machine that shows fewer frames than it runs) moves one entry.
    static constexpr Int FIRST_REPEAT_DELAY = 29;
    // Stick travel that counts as a press.
    static constexpr Float STICK = 0.3;

    // The menu's fields the rule reads and writes.
    struct State {
        // The highlighted entry, 0 to count - 1.
        Int& selection;
        Int& controllerDelay;
        // The confirm button has been seen released since the last confirm.
        bool& confirmReleased;
        // The held direction has moved the highlight and has not been let
        // go since: its next move is a repeat.
        bool& moveHeld;
    };

    // One frame: moves the highlight among `count` entries for the held
    // direction of any of `drivers` (down wins over up), playing the
    // mouse-over sound, and reports whether the highlighted entry is to be
    // confirmed now (`confirmHeld`: the menu's confirm button is down).
    // Without `wrap` the highlight stops at the first and the last entry.
    // Without `confirmAllowed` nothing is confirmed (releases of the
    // confirm button are still seen), so a press waits while it is held.
    static bool update(State state, Int count, const std::vector<std::shared_ptr<Controller>>& drivers,
                       bool confirmHeld, bool wrap = true, bool confirmAllowed = true);

    // Eases each entry's scale toward its target: the highlighted one's
    // `selectedScale` with divisor 3, the others 1 with divisor 5.
    static void highlight(const std::vector<std::shared_ptr<Button>>& entries, Int selection,
                          const std::vector<Float>& selectedScale);
};
