#pragma once

#include <memory>

#include "world/GameObject.h"

class ControlInstruction;
class Player;

// A small launcher. A player standing on it (or only just off the ground) who
// presses activate is parked inside, inactive, for 31 frames; then the
// toaster pops and throws the player straight up. A button prompt hovers
// above it while a player overlaps it.
//
// States: STATE_IDLE empty, STATE_ACTIVATE_SWITCH loaded.
class Toaster : public GameObject {
public:
    static constexpr Int LOAD_FRAMES = 30;
    static constexpr Float LAUNCH_SPEED = -20;

    Toaster();

    Float xScaleSpeed = 0, yScaleSpeed = 0;
    std::shared_ptr<ControlInstruction> controlinstruction;
    bool showInstruction = false;
    // The player examined in the idle scan; after an activation, the one
    // inside.
    std::shared_ptr<Player> p;

    void start() override;
    void update() override;
    void clear() override;

private:
    void updateLoaded();
    // True when a player was loaded (the update then ends).
    bool updateIdle();
};
