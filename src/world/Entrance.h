#pragma once

#include <memory>

#include "world/GameObject.h"

class Player;

// The well where the players start a side-view level or a town. It records
// itself as the level's entrance, takes part in the camera, counts down 90
// frames while on screen and then creates the players, one per update: the
// first at once, the second when a second player joins (or the game already
// has two). It creates their profiles on first use and their HUDs.
class Entrance : public GameObject {
public:
    static constexpr Int COUNTDOWN = 90;

    Entrance();

    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    Int IMAGE_DESTROYED = -1;

    // The entrance that started last, or null; dropped when the level's
    // objects are cleared.
    static std::shared_ptr<Entrance> _instance;
    static std::shared_ptr<Entrance> getInstance();

    void start() override;
    void update() override;

    // The player-creation rules shared with the town entrances: at most two
    // players, the controller gate, the second player's join, the profiles
    // on first use. Creates and adds (important, started) the next player at
    // the point, or returns null when none may come this update.
    static std::shared_ptr<Player> admitPlayer(Float x, Float y, Float z);

private:
    // One player, when the rules allow one this update.
    void createPlayer();
    void burst();
};
