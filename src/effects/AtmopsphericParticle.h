#pragma once

#include "world/GameObject.h"

// A drifting ambient particle (stand-in: rises from the bottom of the view,
// unseen, and goes after a few seconds).
class AtmopsphericParticle : public GameObject {
public:
    static constexpr Int LIFE = 240;
    AtmopsphericParticle();
    void update() override;
};
