#pragma once

#include "world/GameObject.h"

// A falling leaf (stand-in: falls across the view, unseen, and goes after
// a few seconds).
class Leaf : public GameObject {
public:
    static constexpr Int LIFE = 300;
    Leaf();
    void update() override;
};
