#pragma once

#include <memory>

#include "platform/Geometry.h"
#include "platform/Numbers.h"

class GamePad;

// One player's input record: button flags, two sticks and two triggers, read
// directly by players, menus and the camera whenever they need them. A game
// pad drives it through the pad's events; the keyboard drives the subclass
// Controller_Keyboard. No history, dead zone or edge detection: every reader
// does its own.
class Controller : public std::enable_shared_from_this<Controller> {
public:
    FloatPoint LEFT_ANALOG;
    FloatPoint RIGHT_ANALOG;
    Float LEFT_TRIGGER = 0;
    Float RIGHT_TRIGGER = 0;
    bool START = false;
    bool GUIDE = false;
    // Nothing sets it; readers test it beside START.
    bool MENU = false;
    bool A_DOWN = false;
    bool A_UP = false;
    bool A_LEFT = false;
    bool A_RIGHT = false;
    bool LEFT_SHOULDER = false;
    bool RIGHT_SHOULDER = false;
    bool D_LEFT = false;
    bool D_RIGHT = false;
    bool D_UP = false;
    bool D_DOWN = false;
    // The attached pad's id; -1 when no pad is attached (the slot is free).
    Int id = -1;
    std::shared_ptr<GamePad> gamepad;

    virtual ~Controller() = default;

    // Attaches to the pad and subscribes to its four events, or clears the
    // controller when the pad is null.
    virtual void reset(std::shared_ptr<GamePad> pad = nullptr);
    // The pad went away: an inert placeholder takes this controller's slot
    // and its player, and this controller comes to rest.
    virtual void GamePadDisconnected();
    virtual void GamePadUp(Int button);
    virtual void GamePadDown(Int button);
    virtual void GamePadAxis(Int axis, Float value);

protected:
    // Sticks and triggers to 0, every flag cleared.
    void rest();

private:
    bool* buttonField(Int button);
};
