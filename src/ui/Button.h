#pragma once

#include <string>

#include "platform/Numbers.h"

// A menu button (stand-in: selecting does nothing).
class Button {
public:
    virtual ~Button() = default;
    // What the menu finds it by.
    std::string label;
    // The text it draws; with the empty text it draws none.
    std::string string;
    Int y = 0;
    // Runs the button's callback; with `sound` also plays the select sound.
    virtual void select(bool /*sound*/) {}
};
