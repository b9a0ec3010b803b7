#pragma once

#include "enemies/FishTail.h"

// A tentacle segment of the red jellyfish: like the plain one, but it hurts
// every hittable object of another team, whether it can be shoved or not.
class FishTailRed : public FishTail {
public:
    FishTailRed(const std::shared_ptr<GameObject>& followed, Int damage);
};
