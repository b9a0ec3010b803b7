#pragma once

#include "world/GameObject.h"

// A leaf blown in from the right edge of the view, swaying as it drifts; one
// of six images, on one of three depths (nearer is bigger and brighter). It
// goes when it leaves the view above or below.
class Leaf : public GameObject {
public:
    Leaf();

    Float rotationSpeed = 0;
    // Phase of the sway.
    Float angle = 0;

    void update() override;
};
