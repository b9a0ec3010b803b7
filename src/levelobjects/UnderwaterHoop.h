#pragma once

#include <memory>

#include "world/GameObject.h"

// A ring bobbing in the water. The first players who swim through it light
// it, fire its linkages, flash the screen and throw out stars; it is passed
// only once. It draws its front half; the back half, behind the players, is
// an UnderwaterHoopBack made on its first update.
class UnderwaterHoop : public GameObject {
public:
    // Rotation of a hoop lying flat; an upright one is turned a quarter.
    static constexpr Float FLAT = 0.001;
    // The side view's layer drawn after the players (the back half keeps
    // the default layer, drawn before them).
    static constexpr Int FRONT_LAYER = 5;

    UnderwaterHoop();

    Int scaleIn = 0;
    // Phase of the bob.
    Float cos = 0;
    bool addedBack = false;
    Float scaleSpeed = 0;

    void start() override;
    void update() override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

private:
    void pass(const std::shared_ptr<GameObject>& player);
};
