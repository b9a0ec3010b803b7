#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

// A water surface (stand-in: the list of surfaces and the spring lookup the
// world uses; no simulation).
class Water : public GameObject {
public:
    Water();

    // The level's surfaces in creation order; joined in start.
    static std::vector<std::shared_ptr<Water>> waters;

    // floor(dx / -20), or 1 when that is 0 or less.
    static Int getSpring(Float dx);

    void start() override;
    void clear() override;
    void Splash(Int index, bool particles, Float force);
};
