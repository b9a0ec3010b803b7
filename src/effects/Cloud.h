#pragma once

#include "world/GameObject.h"

// A cloud drifting over the place (stand-in: drifts left, unseen).
class Cloud : public GameObject {
public:
    Cloud();
    void update() override;
};
