#pragma once

#include "platform/Geometry.h"
#include "world/GameObject.h"

// A pendulum rope hanging from an anchor: it swings through the lower half
// circle and its length is a spring that settles at 240 px. Its handle
// (VineGrab) hangs at the end. A player touching the rope anywhere, or up to
// 30 px past its end, is caught and hangs from it in STATE_VINE; the rope
// a player has just jumped off does not catch that player again.
class Vine : public GameObject {
public:
    static constexpr Float REST_LENGTH = 240;
    // Probe points beyond the rope's end.
    static constexpr Float REACH = 30;
    // A player who jumped off the rope is clear of it once its middle is
    // this far to either side of the anchor: past the rope stretched by the
    // jump (280 px) with its reach and the body's half width.
    static constexpr Float LET_GO_CLEAR = 360;

    Vine();

    // The rope's direction from the anchor (0 right, pi/2 down, pi left).
    Float angle = 0;
    Float swing = 0;
    Int IMAGE_JOINT = -1;
    Float vineRotation = 0;
    FloatPoint targetPoint;
    Float step_x = 0, step_y = 0;
    Float bob = 0;
    Float swingSpeed = 0.04;
    // The rope's length and its rate of change.
    Float dist = 0;
    Float distSpeed = 0;
    // The handle's position at the start of the frame.
    FloatPoint prevPosition;

    void start() override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

private:
    // True when a player was caught (the update then ends).
    bool catchPlayers();
};
