#pragma once

#include <memory>

#include "world/GameObject.h"

class Impact;

// An axe that turns in full circles about a screw block at the centre of its
// cell, which it makes solid. It turns clockwise or anticlockwise at an
// editor-set speed; a trigger reverses it smoothly. Team -2: it hurts every
// team through a never-ending blade hit box kept 80 px from the pivot.
class SwingingAxe : public GameObject {
public:
    // Distance of the blade's centre from the pivot, and its box size.
    static constexpr Float BLADE_REACH = 80;
    static constexpr Int BLADE_SIZE = 60;

    SwingingAxe();

    std::shared_ptr<Impact> impact;
    // Radians per frame, signed.
    Float speed = 0;
    Int IMAGE_SCREW = -1;
    Int dir = 1;
    Int prevTile = 0;
    Float blockRotation = 0.0001;
    Float targetSpeed = 0;

    // The blade hit box shared by both axes: continuous, knock-back, never
    // expiring, added far off screen until its owner first moves it.
    static std::shared_ptr<Impact> addBlade(GameObject& owner, Float power, Float atX, Float atY);
    // Puts the blade at its reach from the pivot for the axe angle (0: straight up).
    static void moveBlade(Impact& blade, Float pivotX, Float pivotY, Float angle);

    void start() override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;
};
