#pragma once

#include "platform/Geometry.h"
#include "world/GameObject.h"

// A wall- or ceiling-mounted security camera. It sweeps its beam 45 degrees
// either side of its mounting direction (from the cell's direction flag);
// while on screen it probes along the beam, and the first time the beam finds
// a player it raises the alarm: alarmed frame and light, its linkages fire
// once, and from then on it follows the main player.
//
// States: STATE_OFF watching, STATE_ON alarmed (never left).
class Camera : public GameObject {
public:
    static constexpr Int PROBES = 30;

    Camera();

    Int IMAGE_LIGHT = -1;
    Int IMAGE_LIGHT_ACTIVE = -1;
    Int lightimage = -1;
    // Sweep phase advance per frame ("Rotation Speed").
    Float rotationSpeed = 0.01;
    // The sweep phase.
    Float cos = 0;
    Float defaultRotation = 0;
    FloatPoint targetPoint;
    Float step_x = 0, step_y = 0;

    void start() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

private:
    void updateAlarmed();
    // True when the beam found a player (the alarm is raised).
    bool probeBeam();
};
