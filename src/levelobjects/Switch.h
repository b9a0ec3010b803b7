#pragma once

#include <memory>

#include "world/GameObject.h"

class ControlInstruction;

// A lever on the floor. A grounded player at it who presses the activate
// control is put beside it and pulls; 73 updates later the lever flips
// between off and on, plays its sound, spins its bolt and fires its
// linkages. A trigger that reaches a visible lever is passed straight on to
// its own linkages.
class Switch : public GameObject {
public:
    // Updates between the pull and the flip (the flip comes in the 73rd).
    static constexpr Int PULL_FRAMES = 72;
    // How far beside the lever the pulling player stands.
    static constexpr Float PULL_DISTANCE = 90;

    Switch();

    // The bolt's turning direction, set at each pull.
    Int dir = 1;
    Int IMAGE_BOLT = -1;
    Int IMAGE_OFF = -1;
    Int IMAGE_ON = -1;
    // Radians per frame.
    Float rotationSpeed = 0;
    // Never exactly 0.
    Float boltRotation = 0.01;
    Int scaleIn = 0;
    // Solid cells beside the lever; once set they stay set.
    bool blockedLeft = false;
    bool blockedRight = false;
    std::shared_ptr<ControlInstruction> controlinstruction;
    bool showInstruction = false;
    // Set while the lever fires its linkages.
    bool relaying = false;

    void start() override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;
    void clear() override;

private:
    void flip();
    void lookForPlayers();
};
