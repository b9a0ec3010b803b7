#pragma once

#include <memory>

#include "world/GameObject.h"

// A winged key placed in a level. A grounded player not carrying one walks
// into it (after it has rested 20 frames since landing); after a 46-frame
// lift it shows its wings and hovers 150 pixels above that player, following
// them. Handed to a basket, it flies straight into it. Its `target` is the
// carrier, later the basket; the carrier's `hasCat` refers back to it.
class CatKey : public GameObject {
public:
    // Frames a landed key rests before it can be picked up.
    static constexpr Int REST_FRAMES = 20;
    // Height of the hover above the carrier.
    static constexpr Float CARRY_HEIGHT = 150;
    static constexpr Float FLIGHT_SPEED = 5;

    CatKey();

    Float bob = 0;
    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    // Heading of the flight into the basket, from the basket to the key.
    Float angle = 0;
    Int IMAGE_WINGS = -1;
    Int wingFrames = 0;
    Int wingFramesDir = 1;
    Int pickupWait = 0;

    void start() override;
    void die() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

private:
    // True when the key was picked up (the update ends).
    bool updateResting();
    void updateLifting();
    void updateCarried();
    void updateFlying();
    // Clears the carrier's hold on this key.
    void releaseCarrier();
};
