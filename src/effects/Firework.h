#pragma once

#include "world/GameObject.h"

// A rocket launched in a level by the fireworks quest object: it climbs at a
// random upward angle with a trail of sparks and bursts after 61 updates in
// an explosion of size 0 and damage 0.
class Firework : public GameObject {
public:
    Firework();

    Float scaleSpeed = 0;

    void update() override;
};
