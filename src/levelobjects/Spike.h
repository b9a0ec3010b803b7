#pragma once

#include "world/GameObject.h"

// A row of spikes fixed to the floor, the ceiling or a wall of its cell, as
// the cell's direction flag says. While shown and on screen it kills
// outright whatever touches its thin hit box (any team but the hazards' own,
// and only what can be shoved about) and destroys bees. A trigger switches
// it in or out, growing or shrinking, and reaches its own linkages 5 frames
// later.
class Spike : public GameObject {
public:
    static constexpr Int RELAY_FRAMES = 5;

    Spike();

    // 1 shown or growing in, -1 hidden or shrinking away. The scale eases
    // toward yFacing, so ceiling spikes turn over through a negative scale.
    Int scaleIn = 1;

    void start() override;
    void update() override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

private:
    void mount();
    void easeScale();
    void kill();
};
