#pragma once

#include "world/GameObject.h"

// A patch of slime: it writes the area's slime tile into its cell when it
// starts (the level grid does the rest) and empties the cell when cleared.
class Slime : public GameObject {
public:
    Slime();

    void start() override;
    void clear() override;
};
