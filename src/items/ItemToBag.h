#pragma once

#include "world/GameObject.h"

// The picture of an item flying into the main player's bag (stand-in: keeps
// the image and leaves at once; the items-in-play work gives it its flight).
class ItemToBag : public GameObject {
public:
    explicit ItemToBag(Int image);

    void update() override;

    Int image = 0;
};
