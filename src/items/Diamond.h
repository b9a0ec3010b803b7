#pragma once

#include "items/HeldPickup.h"

// A large diamond a character hands out: it sways while floating, is held
// overhead by the player who takes it and counts one more diamond.
class Diamond : public HeldPickup {
public:
    Diamond();

    void start() override;

protected:
    void floating() override;
    void taken() override;
    void held() override;
};
