#pragma once

#include <memory>
#include <string>

#include "world/GameObject.h"

class Player;

// One of the three shells of the shell-choice quest: it floats and rocks
// until a player standing at it picks it up, is held over the player's
// head for 105 frames, and then starts the conversation that tells whether
// the choice was right. While the quest is no longer at its choosing step
// the shell swells and vanishes.
class Quests_shell : public GameObject {
public:
    static constexpr Int CARRY_FRAMES = 105;
    // The name of the right choice.
    static constexpr const char* CORRECT = "shell0";

    explicit Quests_shell(const std::string& shellName = "shell0");

    Float bounce = 0;
    bool showInstruction = false;
    std::shared_ptr<GameObject> controlinstruction;
    Float xScaleSpeed = 0, yScaleSpeed = 0;
    std::shared_ptr<Player> player;
    Float scaleSpeed = 0.07;

    void start() override;
    void update() override;
    void clear() override;

private:
    // Each returns true when the frame ends early.
    bool updateFloating();
    bool updateCarried();
    void springScales();
};
