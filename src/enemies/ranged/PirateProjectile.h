#pragma once

#include "world/GameObject.h"

// A pirate that stays where it stands, turns toward a player within 320 by
// 160 pixels and throws a cutlass at most once every 60 frames, faster or
// slower by the player's distance. Four hit points; a hit that leaves it alive
// dazes it for 30 frames.
class PirateProjectile : public GameObject {
public:
    PirateProjectile();

    Float yScaleSpeed = 0;
    Float xScaleSpeed = 0;

    static constexpr Int THROW_EVERY = 60;

    // The throwing speed for a player `distance` pixels away sideways.
    static Int throwSpeed(Float distance);

    void start() override;
    void update() override;
    void changeState(Int newState, bool option = true) override;
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;

private:
    void updateIdle();
};
