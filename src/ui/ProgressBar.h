#pragma once

#include "ui/Overlay.h"

// The level's place in its level set, shown as a level starts (stand-in:
// "Level" and the number for two seconds).
class ProgressBar : public Overlay {
public:
    explicit ProgressBar(Int level);
    Int level;
    Int timer = 120;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
};
