#pragma once

#include <string>
#include <vector>

#include "platform/Numbers.h"

// A ground strip of the background pack, repeated in a block under a town.
class GroundLayer {
public:
    // The ground strips of the current place, drawn in list order.
    static std::vector<GroundLayer> groundlayers;

    // Looks the image up in the background pack.
    explicit GroundLayer(const std::string& imageName, Int xLoop = 0, Int yLoop = 0, Int xOffset = 0, Int yOffset = 0);

    Int image = -1;
    Int width = -2;
    Int height = -2;
    // Copies side by side and stacked downward.
    Int xLoop = 0;
    Int yLoop = 0;
    // World x of the first copy, and added to the world y of every copy.
    Int xOffset = 0;
    Int yOffset = 0;
};
