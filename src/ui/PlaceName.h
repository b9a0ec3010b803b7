#pragma once

#include <string>

#include "ui/Overlay.h"

// The banner that names the place when its first level starts (stand-in:
// the name in the place-name font for three seconds).
class PlaceName : public Overlay {
public:
    explicit PlaceName(std::string name);
    std::string name;
    Int timer = 180;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
};
