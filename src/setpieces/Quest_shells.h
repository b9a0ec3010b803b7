#pragma once

#include <memory>

#include "world/GameObject.h"

// The shell-choice quest of the crab city. While QUEST_CRABLANTIS_SHELLS is
// 1 it lays out three shells ("shell0", the left one, is the right choice);
// the conversation the chosen shell starts moves the value on, and the
// controller reacts once per visit: at 2 the quest-complete banner and its
// linkages, at 3 its linkages and an asteroid shower with a shaking screen
// until a player reaches the path node "nexttoexit".
class Quest_shells : public GameObject {
public:
    // One asteroid every this many frames of the shower, every second one
    // at the main player.
    static constexpr Int ASTEROID_EVERY = 45;
    static constexpr Int AIMED_EVERY = 90;
    // The shower stops with a player this near "nexttoexit".
    static constexpr Float EXIT_RANGE = 240;

    Quest_shells();

    // The asteroid shower is running.
    bool shake = false;

    // The controller started last; reset with the level.
    static std::shared_ptr<Quest_shells> _instance;
    static std::shared_ptr<Quest_shells> getInstance() { return _instance; }

    void start() override;
    void update() override;

private:
    void react();
    void updateShower();
};
