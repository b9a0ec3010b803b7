#pragma once

#include <string>

#include "world/GameObject.h"

// A burning particle (stand-in: stores what it is given).
class FlameParticle : public GameObject {
public:
    explicit FlameParticle(bool spawnOthers, Float angle = -1, const std::string& image = "flameParticle0001",
                           Int totalFrames = 17);

    bool spawnOthers = false;
    Float angle = -1;
};
