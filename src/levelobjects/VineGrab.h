#pragma once

#include "world/GameObject.h"

class Vine;

// The handle at the end of a vine; the vine moves and turns it every frame.
class VineGrab : public GameObject {
public:
    explicit VineGrab(const std::shared_ptr<Vine>& vine);

    void update() override;
};
