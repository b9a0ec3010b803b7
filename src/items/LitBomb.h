#pragma once

#include <string>

#include "world/GameObject.h"

// What every lit bomb shares, the player's and the villains' alike: the body
// it is thrown with (40 pixels, centred, on layer 4, falling at 0.6 a frame,
// casting a shadow and splashing, never struck itself, facing the way it
// was thrown with its fuse lit), the settings of its scale spring, its spin
// and the spark at the tip of its fuse. Each kind keeps its own fuse length,
// image and rules for what it touches.
class LitBomb : public GameObject {
public:
    Float scaleFriction = 0.6;
    Float spring = 0.5;
    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    // Bobbing phase in water, radians.
    Float floating = 0;

protected:
    LitBomb(const std::string& image, Int team, Float vx, Float vy, Int fuse);

    // Turns the bomb by its speed, 0.03 radians per pixel a frame; never to
    // exactly 0.
    void spin();
    // One spark flying off at random from the fuse tip of the turned and
    // scaled bomb; called once a frame while the fuse burns.
    void fuseSpark();
};
