#pragma once

#include "world/GameObject.h"

// One falling fist of the wastelands boss: a wobbling marker on the ground
// line that slides after the nearer player for three seconds and fades; then
// a fist drops from 1000 above it, knocking back whatever it falls onto,
// shudders on the ground for half a second and blows up (an explosion of
// team -2, which spares the boss and its toxic ball).
class Boss_wastelands_pounder : public GameObject {
public:
    // The boss level's ground line, where the markers sit.
    static constexpr Float GROUND = 1460;
    static constexpr Int MARKER_FRAMES = 180;
    static constexpr Int FADE_FROM = 170;
    static constexpr Int SHUDDER_FRAMES = 29;

    Boss_wastelands_pounder();

    Int IMAGE_FIST = -1;
    // The marker's wobble phase and its spring toward the wobbling width.
    Float cos = 0;
    Float _xScale = 1;
    Float scaleSpeed = 0;

    void start() override;
    void update() override;
    void changeState(Int newState, bool option = true) override;

private:
    // The player to follow; false when there is none this frame.
    bool chooseTarget();
    void updateMarker();
    void updateFalling();
    void updateLanded();
};
