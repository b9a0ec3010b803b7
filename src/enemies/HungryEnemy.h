#pragma once

#include <memory>

#include "world/GameObject.h"

class Player;

// A large sleeping creature that wakes for a player in sight beyond 160
// pixels sideways, runs at them and swallows them. It can be hurt only while
// it chews (5 hp); the swallowed player escapes by pressing `A_RIGHT` with
// the attack latch armed, each counted press a hit of 1 at least 21 frames
// apart, and jumps out when it dies.
class HungryEnemy : public GameObject {
public:
    HungryEnemy();

    static constexpr Int WAKE_DISTANCE = 160;
    // Frames of swallowing before the player is hidden, and before chewing.
    static constexpr Int GULP = 10;
    static constexpr Int SWALLOW = 25;
    // Frames after a counted press before the next one counts, less one.
    static constexpr Int PRESS_PAUSE = 20;
    static constexpr Float CHEW_HP = 5;

    std::shared_ptr<Player> player;

    void start() override;
    void die() override;
    // Refuses STATE_THROWN_BACK, which it has no behaviour for.
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;

private:
    // True when a player woke it this frame.
    bool lookForPlayers();
    void run();
    void swallow();
    void chew();
    void play(const std::string& animation, bool loop, bool restart = false);
};
