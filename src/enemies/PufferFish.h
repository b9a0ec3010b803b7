#pragma once

#include "world/GameObject.h"

// An underwater hazard that swims diagonally, bouncing off tiles and the
// water surface; every few seconds it flickers and then, when the four probe
// cells around it are free, puffs up into a large spiky ball that hurts what
// it touches for 180 frames. It cannot be hurt.
class PufferFish : public GameObject {
public:
    PufferFish();

    Float yScaleSpeed = 0, xScaleSpeed = 0;

    void start() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void changeState(Int newState, bool option = false) override;
    void update() override;

private:
    bool roomToPuff() const;
};
