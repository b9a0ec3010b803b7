#pragma once

#include "items/HeldPickup.h"

// A collectible placed in a level: it can start hidden and be shown by a
// linkage; it triggers its linked objects 5 frames after being switched and
// again when it vanishes after being taken, and its vanishing shows the
// cup-cake overlay.
class Collectible : public HeldPickup {
public:
    Collectible();

    void start() override;

protected:
    void taken() override;
    void vanish() override;
    bool countsLinkages() const override { return true; }
};
