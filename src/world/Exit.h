#pragma once

#include <memory>

#include "world/GameObject.h"

class Player;

// The flag at the end of a side-view level: the first player to touch it
// completes the level and the next level of the set follows (the fifth wraps
// to the first). Placed in a town it is an invisible edge line that walks
// the players out to its "Destination" place.
class Exit : public GameObject {
public:
    Exit();

    // The flag byte of its cell: 1 left, 2 right, 3 top, 4 bottom edge (towns).
    Int townDir = 0;
    std::shared_ptr<Player> player;
    Float yScaleSpeed = 0;
    Float xScaleSpeed = 0;

    void start() override;
    void update() override;
    void clear() override;
    // Chooses the next place and starts the level screen's exit countdown,
    // once: later calls while the countdown runs change nothing.
    virtual void nextLevel();

private:
    void triggerSideView();
    void triggerTown();
};
