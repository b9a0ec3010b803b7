#pragma once

#include "world/GameObject.h"

// A wall-mounted emitter that fires a straight beam along one grid direction
// in a fixed cycle: it charges for 60 frames, fires for "Duration" frames and
// rests for "Interval" frames, after an optional "Start Delay". While it
// fires, everything hittable whose box crosses the beam dies. The beam runs
// from the block to the first solid cell (at most 20 tiles), measured once at
// start. The block blocks its own cell.
class LaserBlock : public GameObject {
public:
    static constexpr Int CHARGE_FRAMES = 60;
    static constexpr Int MAX_TILES = 20;

    LaserBlock();

    Int IMAGE_IMPACT = -1;
    Int IMAGE_LASER = -1;
    Float whiteImpactScale = 0.01;
    Float whiteImpactScaleCos = 0;
    Float whiteImpactTargetScale = 1.0;
    Float laserScale = 0.1;
    Int startDelay = 0;
    Int interval = 120;
    Int duration = 120;
    Int tileDist = MAX_TILES;
    Int yDir = 0, xDir = 0;

    void start() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

private:
    void measureBeam();
    void fire();
    void updateFiring();
    void addBeam();
};
