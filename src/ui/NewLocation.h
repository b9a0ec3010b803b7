#pragma once

#include "ui/Overlay.h"

// The banner announcing a new location on the world map (stand-in: ends at once).
class NewLocation : public Overlay {
public:
    void update() override { state = FINISHED; }
};
