#pragma once

#include <memory>

#include "world/GameObject.h"

// The electric perk: shocks its object at once and, on its tenth update,
// jumps to the nearest other hittable object within 500 pixels that was not
// shocked in the last 20 frames, where it repeats itself; a beam links each
// pulse to the one it spawned.
class ElectricPulse : public GameObject {
public:
    ElectricPulse(std::shared_ptr<GameObject> gameObject, Int team);

    std::shared_ptr<GameObject> gameObject;
    std::shared_ptr<ElectricPulse> childPulse;
    Int IMAGE_LINK = -1;
    Float xOffset = 0;
    Float yOffset = 0;

    void start() override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void clear() override;

private:
    void jump();
};
