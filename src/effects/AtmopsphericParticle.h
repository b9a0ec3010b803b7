#pragma once

#include "world/GameObject.h"

// A mote drifting across the view, added by the level screen at the bottom
// edge of the view (and kept by the title screen in its own list). It goes
// when it leaves the view above or below.
class AtmopsphericParticle : public GameObject {
public:
    AtmopsphericParticle();

    // Radians added to the rotation per update.
    Float rotationSpeed = 0;

    void update() override;
};
