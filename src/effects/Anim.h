#pragma once

#include <string>

#include "world/GameObject.h"

// The general particle (stand-in: stores what it is given; it neither moves
// nor ends).
class Anim : public GameObject {
public:
    struct Params {
        std::string image{};
        Float fade = 0;
        Int facing = 1;
        Float rotation = 0;
        Float alpha = 1;
        Int layer = 4;
        Float weight = 0;
        Int frames = 0;  // stored less one
        Float vx = 0;
        Float vy = 0;
        Int alignment = -1;  // -1 keeps the base alignment
        bool destroyOnImpact = false;
        bool unused = false;
        bool scaleIn = false;
        Float scale = 3;
        Int frameRate = 1;
        Int endCount = 0;
        bool onlyInWater = false;
        Float targetScale = 1;
        bool canSplash = false;
    };

    explicit Anim(const Params& params);

    Float fade = 0;
    bool end = false;
};
