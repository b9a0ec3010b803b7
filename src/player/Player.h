#pragma once

#include <memory>
#include <vector>

class Controller;

// The player character (stand-in: only what the input hub reads and swaps,
// the live players and each one's input record).
class Player {
public:
    // The live players in the order they started (player 1 first).
    static std::vector<std::shared_ptr<Player>> players;
    // Read every frame; swapped by the input hub when a pad comes or goes.
    std::shared_ptr<Controller> controller;
};
