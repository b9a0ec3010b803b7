#pragma once

#include <memory>
#include <string>

#include "world/GameObject.h"

// The sign that pops up over an object (alert marks, status icons, the icon
// of a used item, explosion sparkles): optionally hidden for a delay, it pops
// in with an overshooting scale spring, sticks to its target for `timer`
// updates, then rises and fades out. It keeps a shared reference to its
// target, so a target cleared from the table stays readable and the sign
// keeps following its last position.
class PopUpParticle : public GameObject {
public:
    // The constructor's arguments in their order, with their defaults.
    struct Params {
        std::string image{};
        std::shared_ptr<GameObject> target{};
        Int yDist = 0;
        Int layer = 5;
        Int frames = 1;  // number of images; stored less one
        Float scale = 3;
        Int delay = 0;
        Int timer = 45;
        Int frameRate = 1;
        Int xDist = 0;
    };

    explicit PopUpParticle(const Params& params);

    Int yDist = 0;
    Int xDist = 0;
    // Updates during which the sign is hidden and frozen.
    Int delay = 0;
    Int frameRate = 1;
    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    Float scaleFriction = 0.6;
    Float spring = 0.5;

    void init() override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

private:
    Int runLength = 0;
};
