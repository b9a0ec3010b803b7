#pragma once

#include <string>
#include <vector>

#include "platform/Numbers.h"

// A far layer of the background pack: repeated side by side and scrolled
// slower than the camera.
class BackgroundLayer {
public:
    // The far layers of the current place, drawn in list order.
    static std::vector<BackgroundLayer> backgroundlayers;

    // Looks the image up in the background pack; the divisor is stored negated.
    BackgroundLayer(const std::string& imageName, Float parallax, Int xOffset = 0, Int yOffset = 0, Int yAnchor = -1,
                    Int parallaxY = -1);

    Int image = -1;
    Int width = -2;
    Float parallax = 0;
    Int xOffset = 0;
    // Pixels by which the layer is raised above its anchor.
    Int yOffset = 0;
    // -1: stands on the stage's bottom edge; else a world y it stands on.
    Int yAnchor = -1;
    // -1: no vertical parallax; else the vertical divisor.
    Int parallaxY = -1;
};
