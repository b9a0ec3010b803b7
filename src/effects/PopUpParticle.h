#pragma once

#include <memory>
#include <string>

#include "world/GameObject.h"

// A small image that follows a target (stand-in: stores what it is given).
class PopUpParticle : public GameObject {
public:
    struct Params {
        std::string image{};
        std::shared_ptr<GameObject> target{};
        Int yDist = 0;
        Int layer = 5;
        Int frames = 1;  // stored less one
        Float scale = 3;
        Int delay = 0;
        Int timer = 45;
        Int frameRate = 1;
        Int xDist = 0;
    };

    explicit PopUpParticle(const Params& params);

    Int yDist = 0;
    Int delay = 0;
};
