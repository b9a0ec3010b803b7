#pragma once

#include "world/GameObject.h"

// A small creature waiting to be rescued (type 81), configured by its
// editor properties. While its condition holds it waits on the ground; a
// grounded, hittable player who touches it once it has stood 20 frames
// there (and while no other rescued creature follows the players; an escort
// companion does not stop it) picks it up. 46
// frames later the consequence is written, the banner shows and the
// creature follows that player on beating wings.
class QuestRescue : public GameObject {
public:
    static constexpr Int PICKUP_WAIT = 20;
    static constexpr Int PAUSE_FRAMES = 45;

    QuestRescue();

    Float bob = 0;
    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    Int IMAGE_WINGS = -1;
    Int wingFrames = 0;
    Int wingFramesDir = 1;
    Int pickupWait = 0;
    Float targetScale = 1.0;

    void start() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

private:
    // State 0; false when the pickup ended the frame.
    bool updateWaiting();
    void updatePause();
    void updateFollowing();
    void beatWings();
};
