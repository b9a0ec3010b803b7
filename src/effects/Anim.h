#pragma once

#include <string>

#include "world/GameObject.h"

// The general particle: smoke, sparks, splashes, debris, drips and bubbles.
// One set of switches chooses a flip-book, a fade, gravity with tile
// collision and bouncing, a scale pop, removal on impact, a life bound to
// water and a splash on the water surface. The particle removes itself (state
// -2) when its flip-book ends, its fade runs out or a water or impact rule
// says so; nothing else ends it.
class Anim : public GameObject {
public:
    // The constructor's arguments in their order, with their defaults.
    struct Params {
        std::string image{};
        Float fade = 0;
        Int facing = 1;
        Float rotation = 0;  // 0 becomes 0.01 when alignment is 48
        Float alpha = 1;
        Int layer = 4;
        Float weight = 0;
        Int frames = 0;  // number of images; stored less one
        Float vx = 0;
        Float vy = 0;
        Int alignment = -1;  // -1 keeps the base alignment
        bool destroyOnImpact = false;
        bool unused = false;  // keeps its place in the argument list
        bool scaleIn = false;
        Float scale = 3;  // the start scale, with scaleIn only
        Int frameRate = 1;
        Int endCount = 0;
        bool onlyInWater = false;
        Float targetScale = 1;
        bool canSplash = false;
    };

    // The white star of a hit, a burst or a purchase: "explosionStar0001",
    // centred, growing in from scale 15.
    static Params star(Float rotation, Int layer, Float fade, Float weight, Float vx = 0, Float vy = 0);

    // Grey-white sparks thrown up from a blow that glances off armour (a
    // wall crab's shell, a pouncer's block), added in front of the struck object.
    static void clankSparks(const GameObject& struck, Int count);

    explicit Anim(const Params& params);

    Float fade = 0;
    // Fading is allowed although the particle has weight.
    bool end = false;
    bool destroyOnImpact = false;
    bool scaleIn = false;
    Float scaleFriction = 0.7;
    Float spring = 0.2;
    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    // Updates per flip-book frame, at least 1.
    Int frameRate = 1;
    Int endCount = 0;
    bool onlyInWater = false;
    Float targetScale = 1;
    // A falling particle ignores tiles until its whole box is clear of them.
    bool noCollide = true;

    void init() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

private:
    // Tiles from `image` that belong to the flip-book (set by init).
    Int runLength = 0;

    void remove() { state = STATE_REMOVED; }
    void moveWeighted();
    bool boxClearOfTiles() const;
    void burstDrip();

    static constexpr Int STATE_REMOVED = -2;
};
