#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Numbers.h"

class Controller;

// One attached game pad as the game sees it: its id, name and GUID, and the
// controllers subscribed to its four events. The input hub creates it when
// the platform reports the pad and routes the pad's events to it by id.
class GamePad {
public:
    // Button numbers of the pad events.
    static constexpr Int A = 0;
    static constexpr Int B = 1;
    static constexpr Int X = 2;
    static constexpr Int Y = 3;
    static constexpr Int BACK = 4;
    static constexpr Int GUIDE = 5;
    static constexpr Int START = 6;
    static constexpr Int LEFT_STICK = 7;
    static constexpr Int RIGHT_STICK = 8;
    static constexpr Int LEFT_SHOULDER = 9;
    static constexpr Int RIGHT_SHOULDER = 10;
    static constexpr Int DPAD_UP = 11;
    static constexpr Int DPAD_DOWN = 12;
    static constexpr Int DPAD_LEFT = 13;
    static constexpr Int DPAD_RIGHT = 14;
    // Axis numbers: sticks -1..1, triggers 0..1.
    static constexpr Int LEFT_X = 0;
    static constexpr Int LEFT_Y = 1;
    static constexpr Int RIGHT_X = 2;
    static constexpr Int RIGHT_Y = 3;
    static constexpr Int TRIGGER_LEFT = 4;
    static constexpr Int TRIGGER_RIGHT = 5;

    Int id = -1;
    std::string name;
    std::string guid;

    GamePad(Int id, std::string name, std::string guid);

    std::string toString() const;

    // Subscribers of each event, in the order they subscribed. A controller
    // that is gone simply receives nothing.
    std::vector<std::weak_ptr<Controller>> disconnectListeners;
    std::vector<std::weak_ptr<Controller>> buttonUpListeners;
    std::vector<std::weak_ptr<Controller>> buttonDownListeners;
    std::vector<std::weak_ptr<Controller>> axisListeners;

    // Hand an event to its subscribers (the input hub, between frames).
    void disconnected();
    void buttonUp(Int button);
    void buttonDown(Int button);
    void axis(Int axis, Float value);
};
