#pragma once

#include "world/GameObject.h"

// A dove. It sits, turning around now and then, until a player comes within
// 160 pixels sideways and 80 up or down (on a world map or in a town: a map
// token, measured on the ground plane), then flies up and away and leaves
// once off screen, without a death and without a coin. One hit point; killed,
// it drops a coin. Fire sends it flying too.
class Critter_Dove : public GameObject {
public:
    Critter_Dove();

    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    Float spring = 0.1;
    Float scaleFriction = 0.8;

    static constexpr Float SCARE_X = 160;
    static constexpr Float SCARE_Y = 80;

    void start() override;
    void die() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;

private:
    // True when it was scared this frame.
    bool lookForThreat();
    void fly();
};
