#pragma once

#include <string>
#include <vector>

#include "graphics/BackgroundSmoke.h"
#include "platform/Numbers.h"

// The scenery of a level or town that is not part of the grid: the backdrop,
// the far layers (parallax), the ground strips under towns, the near
// foreground layers, the smoke puffs, the overlay image and the ink splats.
// Which layers a place gets is fixed here per place id. Statics only; one
// set of layers, that of the current place.
class Background {
public:
    static Int IMAGE_BG0;
    static Int IMAGE_SMOKE;
    static Int IMAGE_OVERLAY;
    static Int IMAGE_INK;
    static std::vector<BackgroundSmoke> smokeArray;

    // Builds the layers of Map::place. Run once the place's background and
    // overlay packs are ready, before update or any draw.
    static void start();
    static void add(const std::string& imageName, Int parallax, Int xOffset = 0, Int yOffset = 0, Int yAnchor = -1,
                    Int parallaxY = -1);
    static void addForegroundLayer(const std::string& imageName, Int xOffset = 0, Int yOffset = 0);
    static void addGroundLayer(const std::string& imageName, Int xLoop, Int yLoop, Int xOffset = 0, Int yOffset = 0);

    // Moves the smoke puffs one frame; from the level screen's update.
    static void update();

    // The drawing groups, called by the level screen in this order within a
    // frame: draw (before anything of the level), drawGround (towns),
    // drawSmoke, drawForeGround, later drawOverlay.
    static void draw(Float red = 1, Float green = 1, Float blue = 1);
    static void drawGround(Float red = 1, Float green = 1, Float blue = 1);
    static void drawSmoke(Float red = 1, Float green = 1, Float blue = 1);
    static void drawForeGround(Float red = 1, Float green = 1, Float blue = 1);
    // The overlay image with the overlay blend, then the ink splats, which
    // stay queued in the overlay pack for its next flush.
    static void drawOverlay();

private:
    static void addPlaceLayers(Int place);
};
