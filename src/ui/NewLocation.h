#pragma once

#include <memory>

#include "ui/Overlay.h"

class Rig;

// The new-location pop-up: one run of an animation announcing a newly opened
// area, near the top of the screen; finished when the run completes.
class NewLocation : public Overlay {
public:
    NewLocation();
    ~NewLocation() override;

    std::shared_ptr<Rig> rig;

    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void clear() override;
};
