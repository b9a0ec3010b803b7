#pragma once

#include "world/GameObject.h"

// A floating bomb that hovers until a player comes near and in sight, then
// drifts after them; it passes through walls and ignores gravity. Touching
// another team lights it (a private team, 45 frames of fuse, flashing);
// striking it never hurts it but lights it and bats it at the first object
// of another team within 500 pixels beyond it. A lit bomb explodes early on
// touching an enemy, and fires its linkages as it explodes. A trigger sends
// an idle bomb after the nearest player for good.
class FlyingJellyBomb : public GameObject {
public:
    FlyingJellyBomb();

    static constexpr Int FUSE = 45;
    static constexpr Float AIM_RANGE = 500;
    static constexpr Float BAT_SPEED = 20;

    Float xScaleSpeed = 0;
    Float bob = 0;
    Float yScaleSpeed = 0;
    Float rotationSpeed = 0;
    Int normalImage = -1;
    Int tintImage = -1;
    bool nevergiveup = false;

    void start() override;
    // Never hurts: lights and bats the bomb; always true (a kill for the
    // attacker's reaction).
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void die() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

private:
    void hover();
    void chase();
    void burn();
    void turn();
    void spark();
    void drip();
};
