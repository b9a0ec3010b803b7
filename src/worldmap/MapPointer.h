#pragma once

#include <memory>

#include "world/GameObject.h"

// The marker of the story's next place (a location or a whale), drawn on the
// HUD canvas: an arrow at the
// location's screen position, kept inside the screen when the location is
// off it, pulled 40 pixels toward the first token and turned toward the
// location, fading out as the token comes near, with a bouncing exclamation
// mark. Its x and y are screen coordinates.
class MapPointer : public GameObject {
public:
    explicit MapPointer(std::shared_ptr<GameObject> location = nullptr);

    Int IMAGE_EXCLAMATION_MARK = -1;
    // Phase of the exclamation mark's squash.
    Float bounceExclamationMark = 0;

    void start() override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
};
