#pragma once

#include <memory>

#include "world/GameObject.h"

// A flying healer linked to a group of enemies (its members). It hovers
// above the first member; when one is hurt it flies to it for 120 frames,
// then heals every member at once and shows sparks and beams for 180
// frames. A hit dazes it for 20 frames first. Members that die drop out one
// per frame; with none left it spins, swells and vanishes. It moves through
// tiles freely.
class PirateMedic : public GameObject {
public:
    PirateMedic();

    static constexpr Int FLIGHT = 120;
    static constexpr Int HEALING = 180;
    static constexpr Int DAZE = 20;

    Int IMAGE_LINK = -1;
    Int IMAGE_SHIELD = -1;
    Float yScaleSpeed = 0, xScaleSpeed = 0;
    Float bob = 0;
    Float scaleSpeed = 0;
    bool goneToClosest = false;
    Float fade = 0;

    void start() override;
    // Dazes it first, always; then the base rules.
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

    // Heads back toward the nearest member (idle with none).
    void goToClosest();

private:
    void steerToward(const GameObject& goal);
    std::shared_ptr<GameObject> firstHurt() const;
    // Each returns true when the frame ends there.
    bool updateIdle();
    bool updateMoving();
    void updateHealing();
    bool updateReturn();
    // True once it has vanished.
    bool updateOff();
    void vanish();
    void sparkOn(const GameObject& on, Int yDist, Int halfWidth, Float px, Float py);
};
