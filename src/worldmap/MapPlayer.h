#pragma once

#include <memory>
#include <vector>

#include "platform/Geometry.h"
#include "world/GameObject.h"

class Controller;

// The world-map walker (stand-in: its type id and what the input hub reads
// and swaps).
class MapPlayer : public GameObject {
public:
    explicit MapPlayer(bool flag = false);

    // The live world-map walkers.
    static std::vector<std::shared_ptr<MapPlayer>> mapplayers;
    // Where the walker stands on the world map; (0, 0) for a new game.
    static FloatPoint mapPosition;
    std::shared_ptr<Controller> controller;
};
