#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

// A spinning saw blade that travels straight through the level at a constant
// speed and turns a quarter turn clockwise at every wall or floor it meets,
// so that it circles an enclosed room along its walls. It cuts the first
// hittable object it touches and shatters, unless that is a breakable block
// or a dove, which it cuts through. A trigger makes it swell and shrink away.
class Saw : public GameObject {
public:
    Saw();

    // Pixels per frame ("Speed").
    Float speed = 3;
    // Direction of travel in radians (0 right, DEGREES_90 down). It only ever
    // grows by quarter turns and is never wrapped, so the boxed-in stop, which
    // compares it exactly with the four quarter angles, holds only until the
    // saw has turned past DEGREES_270.
    Float angle = 0;
    Int IMAGE_MIDDLE = -1;
    Float scaleSpeed = 0;
    bool killMe = false;

    // The live saws, read by doors, move blocks and the bee; a shattered saw
    // stays listed in state -2 until the object table clears it.
    static std::vector<std::shared_ptr<Saw>> saws;

    void start() override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

private:
    // True while both neighbours on the line of travel are solid.
    bool boxedIn() const;
    void turn();
    void cut();
};
