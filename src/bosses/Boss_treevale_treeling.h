#pragma once

#include "world/GameObject.h"

// The small tree the boss throws out in its third attack: launched from
// above the boss in a random direction, it lands, runs at its player and
// swipes on touch; three points of damage kill it, and all of them die once
// the boss is defeated or gone. Drawn from image strips; gives no experience.
class Boss_treevale_treeling : public GameObject {
public:
    Boss_treevale_treeling();

    Int IMAGE_MOVE = -1;
    Int IMAGE_JUMP = -1;
    Int IMAGE_ATTACK = -1;
    Int IMAGE_HIT = -1;
    Float scaleSpeed = 0;

    static constexpr Int LAST_RUN_FRAME = 18;
    static constexpr Int LAST_JUMP_FRAME = 21;
    static constexpr Int LAST_HIT_FRAME = 9;
    static constexpr Int LAST_ATTACK_FRAME = 15;
    // The swipe's strip frame that strikes.
    static constexpr Int STRIKE_FRAME = 9;
    static constexpr Int DAZED_FRAMES = 30;
    static constexpr Float RUN_SPEED = 3;
    static constexpr Float THROW_SPEED = 15;

    void start() override;
    void update() override;
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void verticalCollision(Int direction) override;
    void changeState(Int newState, bool option = false) override;

private:
    void updateMoving();
    void updateDazed();
    void updateAttacking();
};
