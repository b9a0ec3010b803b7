#pragma once

#include "world/GameObject.h"

// The picture of an item flying into the main player's bag: it pops up
// where it was handed over, waits six frames, then flies in an arc in the
// ground plane (x and z; y carries the arc) to the player, leaving fading
// copies of itself, and disappears into the bag, which opens and closes on
// the skeleton's track 2 while five stars burst out. Purely visual: the
// caller has done the transaction.
class ItemToBag : public GameObject {
public:
    // Frames the item waits before it moves (the sixth update is the last).
    static constexpr Int WAIT = 5;

    // The image index in the game pack.
    explicit ItemToBag(Int itemImage);

    Int itemImage = 0;
    Float speed = 0;
    Float scaleSpeed = 0;
    // Distance in the x-z plane from the start point to the player.
    Float origDist = 0;
    Float origX = 0, origY = 0, origZ = 0;
    // Height of the arc in pixels.
    Int apex = 150;

    void start() override;
    void update() override;

private:
    void trail();
    void fly(GameObject& player);
    void arrive(GameObject& player);
};
