#pragma once

#include <memory>

#include "world/GameObject.h"

class Impact;

// A flying jelly creature with an axe stuck in it, turning anticlockwise. It
// hovers, chases a target it can see within 400 px across the air (through
// walls) and gives up beyond 500 px, unless a trigger set it on the nearest
// player for good. Enemies' team: its blade hurts players, it can be killed.
class FlyingSwingingAxe : public GameObject {
public:
    static constexpr Float NOTICE_RANGE = 400;
    static constexpr Float GIVE_UP_RANGE = 500;

    FlyingSwingingAxe();

    std::shared_ptr<Impact> impact;
    Float speed = 0.05;
    Int IMAGE_SCREW = -1;
    Float bob = 0;
    Float targetAngle = 0;
    Float axeRotation = 0;
    Float scaleSpeed = 0;
    bool nevergiveup = false;

    void start() override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

private:
    bool hasTarget() const;
    void turnToTarget();
    void hover();
    void chase();
    void drip();
};
