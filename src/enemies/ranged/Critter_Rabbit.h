#pragma once

#include <memory>

#include "world/GameObject.h"

// A rabbit of the side-view levels. It sits until a player, or else a
// remote-controlled bee, comes within 160 pixels sideways and 80 up or down,
// then runs away at up to 8 pixels per frame, wobbling; it jumps off the end
// of a platform, turns at walls and at the level's left edge, and calms down
// facing its pursuer once that is gone or more than 240 pixels away. One made
// by a sunshine blast pops up large with sparkles, spins, and runs once it
// lands. One hit point; it drops a coin when it dies.
class Critter_Rabbit : public GameObject {
public:
    Critter_Rabbit();

    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    Float spring = 0.1;
    Float scaleFriction = 0.7;
    // What it flees from.
    std::shared_ptr<GameObject> p;
    // Phase of the running wobble.
    Float scale = 0;
    // Frames of sparkles still to emit.
    Int spawnParticles = 0;

    static constexpr Float SCARE_X = 160;
    static constexpr Float SCARE_Y = 80;
    static constexpr Float CALM_DISTANCE = 240;

    void start() override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;

private:
    // True when it was scared this frame.
    bool lookForThreat();
    void updatePanic();
};
