#pragma once

#include <memory>
#include <vector>

class Controller;

// The world-map walker (stand-in: only what the input hub reads and swaps).
class MapPlayer {
public:
    // The live world-map walkers.
    static std::vector<std::shared_ptr<MapPlayer>> mapplayers;
    std::shared_ptr<Controller> controller;
};
