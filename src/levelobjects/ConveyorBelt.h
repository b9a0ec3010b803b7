#pragma once

#include "world/GameObject.h"

// A one-tile strip of belt on the ground. Every frame it sets the push
// (`conveyorX`) of each hittable body standing on it; the movement step turns
// the push into motion and lets it linger after the body leaves. Its
// direction comes from the cell's direction flag (1 left, 2 right).
class ConveyorBelt : public GameObject {
public:
    ConveyorBelt();

    // Height of the belt image, drawn down from the walking surface.
    static constexpr Float IMAGE_HEIGHT = 24;

    // The signed push in pixels per frame: facing x "Speed".
    Float speed = 0;

    void start() override;
    void update() override;
};
