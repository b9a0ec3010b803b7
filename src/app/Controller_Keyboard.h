#pragma once

#include <set>

#include "app/Controller.h"

// The keyboard seen as a game pad: key presses set the same button and
// direction fields that pad buttons set. Its id is always -1, so a slot
// holding one counts as free.
class Controller_Keyboard : public Controller {
public:
    // The key codes of the eleven fields, shared by every keyboard
    // controller. 0 until the options file has been read; the options file
    // is their only source.
    static Int d_left;
    static Int d_right;
    static Int d_up;
    static Int d_down;
    static Int a_down;
    static Int a_right;
    static Int a_left;
    static Int a_up;
    static Int left_shoulder;
    static Int right_shoulder;
    static Int start;

    // Clears the fields and starts listening to the keys (once, for
    // Controls::keyboard1). The pad argument is not used.
    void reset(std::shared_ptr<GamePad> pad = nullptr) override;
    // Key events, after the input hub has handled them. Only the first field
    // whose code matches changes; the event is never consumed. The repeats
    // of a held key change nothing: a field the game cleared to take a
    // press for itself (a menu's confirm) stays clear until the key is let
    // go and pressed again.
    virtual void keyUp(Int keyCode);
    virtual void keyDown(Int keyCode);

private:
    // The keys held now, by code.
    std::set<Int> held;
    bool* keyField(Int keyCode);
};
