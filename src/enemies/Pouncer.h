#pragma once

#include "world/GameObject.h"

// An indestructible block with eyes that follow the nearest player. When a
// player lines up with it beyond 160 pixels on one axis and within 160 on
// the other, it shoots at them at 10 pixels a frame until it slams into a
// tile, then snaps to that tile's centre and rests. It hurts every team.
class Pouncer : public GameObject {
public:
    Pouncer();

    static constexpr Int LINE_UP = 160;
    static constexpr Float SPEED = 10;
    // Frames of rest after the start and after every landing.
    static constexpr Int REST = 120;

    Float yScaleSpeed = 0, xScaleSpeed = 0;
    Int IMAGE_EYE = -1;
    Float eyeRotation = 0;

    void start() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

private:
    // True when a player set it off this frame.
    bool watch();
    void followWithEyes();
    void slam();
};
