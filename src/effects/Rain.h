#pragma once

#include "world/GameObject.h"

// A raindrop falling at a slant (placed as the generic object "Rain"). It
// splashes where it meets a floor, a wall or water, plays the 25-frame
// splash and goes; a drop that leaves the view below goes too.
class Rain : public GameObject {
public:
    Rain();

    // Tile indices in the game pack of the drop and its two splashes.
    Int rainImage = -1;
    Int splashImage = -1;
    Int splashWallImage = -1;

    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

private:
    // Frames of the two splash runs.
    Int splashLength = 0;
    Int splashWallLength = 0;
};
