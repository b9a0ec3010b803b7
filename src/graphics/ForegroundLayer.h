#pragma once

#include <string>
#include <vector>

#include "platform/Numbers.h"

// A near layer of the overlay pack. The near layers of a place are laid end
// to end in one strip that moves about twice as fast as the camera.
class ForegroundLayer {
public:
    // The near layers of the current place, drawn in list order.
    static std::vector<ForegroundLayer> foregroundlayers;
    // The running screen x while the near layers are drawn.
    static Float xPosition;

    // Looks the image up in the overlay pack.
    explicit ForegroundLayer(const std::string& imageName, Int xOffset = 0, Int yOffset = 0);

    Int image = -1;
    Int width = -2;
    // Gap after this layer before the next one starts.
    Int xOffset = 0;
    // Pixels by which the layer is lowered.
    Int yOffset = 0;
    // Screen x at which the layer was last drawn.
    Float x = 0;
};
