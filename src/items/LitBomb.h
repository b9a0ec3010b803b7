#pragma once

#include <string>

#include "world/GameObject.h"

// What every lit bomb shares, the player's and the villains' alike: the body
// it is thrown with (40 pixels, centred, on layer 4, falling at 0.6 a frame,
// casting a shadow and splashing, never struck itself, facing the way it
// was thrown with its fuse lit), the pop-in from three times its size on a
// scale spring, the bounce off walls, the drift in water, its spin and the
// spark at the tip of its fuse. Each kind keeps its own fuse length, image,
// bounce off floors and rules for what it touches.
class LitBomb : public GameObject {
public:
    Float scaleFriction = 0.6;
    Float spring = 0.5;
    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    // Bobbing phase in water, radians.
    Float floating = 0;

    void start() override;
    void enterWater() override;
    // Off a wall it turns round with a squash, losing a tenth of its speed
    // (half in water).
    void horizontalCollision(Int direction, bool keepMoving) override;

protected:
    LitBomb(const std::string& image, Int team, Float vx, Float vy, Int fuse);

    // One step of the scale spring toward the target scale, both axes.
    void scaleSpring(Float target = 1);
    // One frame in water, where the fuse does not burn and gravity does not
    // pull: it slows to a halt and bobs.
    void drift();
    // Turns the bomb by its speed, 0.03 radians per pixel a frame; never to
    // exactly 0.
    void spin();
    // One spark flying off at random from the fuse tip of the turned and
    // scaled bomb; called once a frame while the fuse burns.
    void fuseSpark();
};
