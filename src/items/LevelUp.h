#pragma once

#include "ui/Overlay.h"

// The level-up panel (stand-in: shows nothing).
class LevelUp : public Overlay {
public:
    // 2 or more when the panel has finished.
    Int end = 0;
};
