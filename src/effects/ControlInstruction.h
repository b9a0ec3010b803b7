#pragma once

#include <string>

#include "world/GameObject.h"

// The in-world button prompt that usable objects add above themselves: a
// game-pad button image while a pad is connected, otherwise a key cap with
// the glyph of the bound key (or the space, shift, arrows or activate
// image). It pops in (STATE_ON), pulses while it waits (STATE_IDLE) and pops
// out when its owner calls changeState(STATE_OFF).
class ControlInstruction : public GameObject {
public:
    // `action` names a controller input ("A_DOWN", "LEFT_SHOULDER", ...),
    // the hold action "A_UP_HOLD", "arrows", or "" for the activate prompt.
    explicit ControlInstruction(const std::string& action = "", bool animate = false);

    // The input it shows, as given.
    std::string action;
    Float targetScale = 0;
    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    // A two-frame image flipping every 30 frames instead of the pulse.
    bool animate = false;
    // The key glyph's index in the menu pack, -1 for none.
    Int IMAGE_CHARACTER = -1;
    // Keyboard hold prompt: the hold image left of the key.
    bool showHold = false;
    // Made for "A_UP_HOLD" (read by the tutorial).
    bool hold = false;

    void changeState(Int newState, bool option = false) override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

    // The key code bound to an action by the keyboard statics, looked up by
    // the action's lower-case name; 0 for a name that is no such static.
    static Int keyCodeOf(const std::string& action);

private:
    void springScales();
};
