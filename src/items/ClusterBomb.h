#pragma once

#include "items/Bomb.h"

// A bomb that explodes like a plain one and throws three plain bombs with
// half a fuse.
class ClusterBomb : public Bomb {
public:
    ClusterBomb(Int team, Float vx, Float vy);

    void detonate() override;
};
