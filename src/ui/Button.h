#pragma once

// A menu button (stand-in: selecting does nothing).
class Button {
public:
    virtual ~Button() = default;
    // Runs the button's callback; with `sound` also plays the select sound.
    virtual void select(bool /*sound*/) {}
};
