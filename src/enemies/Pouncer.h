#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

// An indestructible block with eyes that follow the nearest player. When a
// player lines up with it beyond 160 pixels on one axis and within 160 on
// the other, it shoots at them at 10 pixels a frame until it slams into a
// tile, then snaps to that tile's centre and rests. It hurts every team.
// A blow that meets it clanks off in sparks and squashes it for a moment, so
// a player sees the sword land and learns that it cannot be hurt.
class Pouncer : public GameObject {
public:
    Pouncer();

    static constexpr Int LINE_UP = 160;
    static constexpr Float SPEED = 10;
    // Frames of rest after the start and after every landing.
    static constexpr Int REST = 120;

    Float yScaleSpeed = 0, xScaleSpeed = 0;
    Int IMAGE_EYE = -1;
    Float eyeRotation = 0;

    // Sparks a clank throws, and the squash it gives the block (its scale
    // spring then brings it back).
    static constexpr Int SPARKS = 4;
    static constexpr Float CLANK_X_SCALE = 1.3;
    static constexpr Float CLANK_Y_SCALE = 0.75;

    // The pouncers of the level, in start order.
    static std::vector<std::shared_ptr<Pouncer>> pouncers;
    // Every pouncer that a blow's hit box meets clanks; how many did.
    static Int clankAgainst(const GameObject& blow);
    // The blow bounces off: a refusing clank, sparks and a squash. Its state,
    // motion and rest are left as they were.
    void clank();

    void start() override;
    void clear() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

private:
    // True when a player set it off this frame.
    bool watch();
    void followWithEyes();
    void slam();
};
