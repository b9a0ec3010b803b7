#pragma once

#include "world/GameObject.h"

// The tree boss's falling fist: a pulsing marker on the ground that follows
// its player for three seconds and fades, then a fist that drops from 1000
// pixels above onto the spot, knocking back whoever it touches on the way
// down, squashes on the ground with a shake and flash, and bursts.
class Boss_treevale_fist : public GameObject {
public:
    Boss_treevale_fist();

    Int IMAGE_FIST = -1;
    Int IMAGE_IMPACT = -1;
    // Phase of the marker's pulse, +0.2 per marker frame.
    Float cos = 0;
    // The width the pulse aims at, and its height partner (the height is held at 1).
    Float _xScale = 1;
    Float _yScale = 1;
    Float scaleSpeed = 0;

    // Marker frames before it fades, and the frame it drops on.
    static constexpr Int FOLLOW_FRAMES = 170;
    static constexpr Int DROP_FRAME = 180;
    static constexpr Float DROP_HEIGHT = 1000;
    static constexpr Float FALL_SPEED = 30;
    static constexpr Int SQUASH_FRAMES = 29;
    static constexpr Int LAST_BURST_FRAME = 11;

    void start() override;
    void update() override;
    void changeState(Int newState, bool option = false) override;

private:
    void updateMarker(Int h);
    void updateFalling();
    void updateImpact(Int h);
};
