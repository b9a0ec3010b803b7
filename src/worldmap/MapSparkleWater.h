#pragma once

#include "world/GameObject.h"

// A glint on the open water of a world map, circling about 10 pixels
// across while its alpha pulses. The level screen scatters them over the
// sea when a world map is built.
class MapSparkleWater : public GameObject {
public:
    MapSparkleWater();

    // Phase in radians of the circling and pulsing.
    Float cos = 0;

    void start() override;
    void update() override;
};
