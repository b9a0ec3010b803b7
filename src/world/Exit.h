#pragma once

#include <memory>

#include "world/GameObject.h"

class Player;

// The flag at the end of a side-view level (only the side-view trigger for
// now; the town edge line and the flag's particles and bounce are to come).
// A player who touches it completes the level, and the next level of the set
// follows once that player has finished leaving.
class Exit : public GameObject {
public:
    Exit();

    // The flag byte of its cell: 1 left, 2 right.
    Int townDir = 0;
    // The player that triggered it.
    std::shared_ptr<Player> player;

    void start() override;
    void update() override;
    void clear() override;
    // Chooses the next level and starts the level screen's exit countdown, once.
    virtual void nextLevel();
};
