#pragma once

#include <string>

#include "world/GameObject.h"

// The button prompt shown above a usable object (stand-in: a small box that
// starts on, and once switched off shrinks away and removes itself).
class ControlInstruction : public GameObject {
public:
    explicit ControlInstruction(std::string action = "", bool animate = false);

    // The input action whose control it shows; "" is the activate control.
    std::string action;
    bool animate = false;

    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
};
