#pragma once

#include "world/GameObject.h"

// A prop image of the scenery pack placed in the level editor (type ids 100
// to 300 show "scenery_0" to "scenery_200"). The flag byte of its cell picks
// its depth: the two far layers 0 and 1 with parallax and a tint that
// depends on the place, layer 2, layer 5, or -1 in towns. Its properties
// flip, shift and scale it. It never moves or reacts.
class Scenery : public GameObject {
public:
    explicit Scenery(Int id);

    // Parallax factor: 0.13 on layer 0, 0.08 on layer 1, 0 otherwise.
    Float offSet = 0;

    void init() override;
    void start() override;
    // The parallax offsets of the far layers, once per frame.
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
};
