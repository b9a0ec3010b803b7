#pragma once

#include <memory>

#include "world/GameObject.h"

class Player;

// An invisible edge of a town: the players arrive here when they come in
// through its side, and it sends players who walk past its line, still
// pushing toward the edge, to its "Destination" place, arriving there at the
// side named by "Destination Entrance".
class TownEntrance : public GameObject {
public:
    // The side codes, also those of Game::townEnterLocation.
    static constexpr Int left = 0;
    static constexpr Int right = 1;
    static constexpr Int up = 2;
    static constexpr Int down = 3;

    TownEntrance();

    Int townDir = left;
    std::shared_ptr<Player> player;

    void start() override;
    void update() override;
    void clear() override;
    // Chooses the destination and starts the exit countdown, once.
    virtual void nextLevel();

    // The side code of a side name; 0 (left) for any other text.
    static Int sideByName(const std::string& name);

private:
    void arrive();
    void triggerTown();
};
