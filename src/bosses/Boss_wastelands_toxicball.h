#pragma once

#include "world/GameObject.h"

// The toxic ball the wastelands boss spits from its head: it swells up and
// homes in on the nearest player, hurting whatever it touches and bursting on
// any tile. A player swinging the sword when it arrives, or striking it once
// it has flown 31 frames, sends it back at twice the speed; reaching the boss
// gets the boss stuck (STATE_VULNERABLE), whatever it was doing.
class Boss_wastelands_toxicball : public GameObject {
public:
    static constexpr Int KNOCK_BACK_FROM = 31;
    static constexpr Float SPEED = 5;
    static constexpr Float RETURN_SPEED = 10;

    Boss_wastelands_toxicball();

    // Speed of the swelling scale's spring.
    Float scaleSpeed = 0;

    void start() override;
    void update() override;
    // Always true: the striking attack counts the ball as a kill.
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void changeState(Int newState, bool option = true) override;
    void verticalCollision(Int direction) override;
    void horizontalCollision(Int direction, bool keepMoving) override;

private:
    void knockBack();
    void updateAtPlayer();
    void updateAtBoss();
};
