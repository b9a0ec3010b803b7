#pragma once

#include "world/GameObject.h"

// A walking armadillo that turns at walls and ledges; a player in sight
// within 480 by 80 pixels makes it hop, curl into a ball and roll at them,
// speeding up from its 46th rolling frame to 15 pixels a frame and bowling
// over, from frame 51, everything hittable it touches that is not thrown
// back, whatever the team. A wall bounces the ball back to spin down, then
// it rolls again at a player in reach or walks on. Thrown bombs bounce off
// it; it fires its linkages when it dies.
class Armadillo : public GameObject {
public:
    explicit Armadillo(Int variant = 0);

    static constexpr Int CURLED = 45;
    static constexpr Int BOWLING = 51;
    static constexpr Float TOP_SPEED = 15;

    Float rotationSpeed = 0;
    Float yScaleSpeed = 0, xScaleSpeed = 0;
    Int IMAGE_BOTTOM = -1;
    Float bob = 0;
    Float bottomScaleX = 1.0, bottomScaleY = 1.0;
    Float bottomVO = 1.0;
    Int bottomFrameHeight = 0;

    void start() override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    // Refuses STATE_THROWN_BACK, which it has no behaviour for.
    void changeState(Int newState, bool option = false) override;
    void update() override;
    // The legs only while walking, then the body.
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

private:
    void walk();
    void roll();
    // True when it curled again this frame (the base update is skipped).
    bool spinDown();
    bool inSight(const GameObject& player) const;
};
