#pragma once

#include "world/GameObject.h"

// A wobbling jelly on the ground that hops toward anything of another team
// nearby, resting 9 frames after each landing. A touch or a strike lights
// it: a private team, 45 frames of fuse while it flashes yellow, and an
// early blast on touching an enemy. Strikes never hurt it (they count as
// kills for the striker). Fallen below the level it vanishes without a blast.
class JellyBomb : public GameObject {
public:
    JellyBomb();

    static constexpr Int FUSE = 45;
    // Frames of rest after a landing, plus one.
    static constexpr Int REST = 10;

    Int tintImage = -1;
    Int normalImage = -1;
    Float xScaleSpeed = 0, yScaleSpeed = 0;
    Float rotationSpeed = 0;

    void start() override;
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void changeState(Int newState, bool option = false) override;
    // Runs without the base update.
    void update() override;

private:
    // True when the frame ends there (resting).
    bool wait();
    void hop();
    void burn();
};
