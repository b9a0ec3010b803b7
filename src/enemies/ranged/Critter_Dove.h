#pragma once

#include "world/GameObject.h"

// A dove critter (stand-in: its image and box; in STATE_PANIC it flies up
// and away and removes itself once off screen).
class Critter_Dove : public GameObject {
public:
    Critter_Dove();

    void changeState(Int newState, bool extra = false) override;
    void update() override;
};
