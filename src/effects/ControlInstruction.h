#pragma once

#include <string>

#include "world/GameObject.h"

// The in-world button prompt (stand-in: shows nothing; it is on from its
// making and, asked to go, leaves the table on its next update).
class ControlInstruction : public GameObject {
public:
    explicit ControlInstruction(const std::string& action = "", bool animate = false);

    void changeState(Int newState, bool option = false) override;
    void update() override;
};
