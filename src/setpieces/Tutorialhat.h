#pragma once

#include "world/GameObject.h"

// The hat the player picks up at the tutorial's end (placed by class name,
// "tutorialhat"): hidden for 20 frames, it pops out, bounces and hovers over
// the ground throwing sparkles; the main player who touches it holds it up,
// it rides the player's "item" bone and shrinks away, QUEST_HAT becomes 1
// and the "treevale/hat" dialogue starts.
class Tutorialhat : public GameObject {
public:
    static constexpr Int HIDDEN_FRAMES = 20;
    static constexpr Int HELD_FRAMES = 105;

    Tutorialhat();

    Float bob = 0;
    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;

    void start() override;
    void update() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void die() override;
    void clear() override;

private:
    void updateLoose();
    void updateHeld();
    void pickUp();
    void placeAtPlayersHand();
    void hoverSparkle();
    void burstSparkle();
};
