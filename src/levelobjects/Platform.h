#pragma once

#include "world/GameObject.h"

// A thin one-way platform a whole number of tiles wide: bodies land on it from
// above (it is a solid object) and jump through it from below. Drawn as a
// stretched middle piece with an end cap at each side. Placed hidden it has
// no size; a trigger shows it and it grows sideways to its full width.
class Platform : public GameObject {
public:
    // Pixels of the middle image that one unit of xScale stretches.
    static constexpr Int MIDDLE_WIDTH = 42;

    Platform();

    // The end cap image.
    Int IMAGE_END = -1;
    // The full width in pixels: "Tiles wide" x 80.
    Int targetWidth = 0;

    void start() override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;
};
