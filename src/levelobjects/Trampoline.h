#pragma once

#include "platform/Geometry.h"
#include "world/GameObject.h"

// An elastic rope across a frame. Any hittable object that falls onto it is
// pulled into a two-frame dip, then flung off in the launch direction (from
// the cell's direction flag) with a fixed speed; the rope follows it for
// five frames and springs back.
//
// States: STATE_IDLE at rest, STATE_ANTICIPATION the dip, STATE_ACTIVE the
// follow-through.
class Trampoline : public GameObject {
public:
    static constexpr Int DIP_FRAMES = 2;
    static constexpr Int FOLLOW_FRAMES = 5;

    Trampoline();

    // Launch direction in radians (0 = right; y grows downward).
    Float angle = 0;
    // Launch speed in pixels per frame.
    Int power = 30;
    // Where the two rope halves meet.
    FloatPoint myTarget;
    FloatPoint defaultPosition;
    // The rope's fixed ends, 40 px either side of the centre.
    FloatPoint leftPoint, rightPoint;
    Float xScaleSpeed = 0, yScaleSpeed = 0;
    Int IMAGE_TRAMPOLINE = -1;
    Float scaleWidth = 0;
    // How deep the rope is pushed in.
    Float dist = 0;

    void start() override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

private:
    void updateResting();
    void updateDip();
    void updateFollow();
    void drawHalf(const FloatPoint& end, Float r, Float g, Float b);
};
