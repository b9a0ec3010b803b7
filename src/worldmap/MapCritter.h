#pragma once

#include <string>

#include "world/GameObject.h"

// A small animal wandering the world map: it strolls and stands at random,
// turns away from walls it is about to walk into and runs off, with an
// exclamation mark and dust, from a token that comes within 160 pixels,
// until that token is 480 pixels away. Pure decoration: it cannot be hit.
// It moves itself (position += velocity) on the ground plane.
class MapCritter : public GameObject {
public:
    static constexpr Int CRITTER_TREEVALE = 0;
    static constexpr Int CRITTER_PIRATE = 1;
    static constexpr Int CRITTER_WASTELANDS = 2;
    static constexpr Int CRITTER_CRABLANTIS = 3;
    static constexpr Int CRITTER_MOON = 4;

    explicit MapCritter(Int kind = CRITTER_TREEVALE);

    // Heading in radians on the ground plane (0 = +x, pi/2 = +z).
    Float angle = 0;
    Float moveSpeed = 0;
    std::string rigName;
    std::string idleAnimation;
    std::string moveAnimation;
    std::string skinName;
    Float targetAngle = 0;
    // Frames during which tokens are ignored.
    Int playerDelay = 0;
    Int runSmoke = 0;
    Float scale = 1;
    Int walkSpeed = 2;
    Int runSpeed = 5;

    void start() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;

private:
    void dustPuff();
};
