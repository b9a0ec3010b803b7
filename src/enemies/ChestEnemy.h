#pragma once

#include "world/GameObject.h"

// A mimic chest: closed until a player comes within 160 by 80 pixels in
// sight, then wakes, licks its lips and at exactly its 35th awake frame
// steals 10 coins (they fly out of the player into it, even from a poorer
// player), laughs and runs away, flipping over ledges. Off screen it is gone
// without dying. Every hit pays out a coin; death spills `stolenGoods`.
class ChestEnemy : public GameObject {
public:
    ChestEnemy();

    static constexpr Int THEFT_FRAME = 35;
    static constexpr Int COINS = 10;
    static constexpr Int RUN_FRAME = 60;

    // Stolen coins that have reached the chest.
    Int stolenGoods = 0;

    void start() override;
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    // Refuses STATE_THROWN_BACK.
    void changeState(Int newState, bool option = false) override;
    void update() override;

private:
    void watch();
    void steal();
    void run();
    void dropCoin();
    void play(const std::string& animation, bool loop);
};
