#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "world/GameObject.h"

// A world-map character that walks its waypoints in order (stand-in: keeps
// what it is given and stands still).
class MapMover : public GameObject {
public:
    struct Params {
        std::vector<FloatPoint> wayPoints{};
        std::string skeleton{};
        std::string idleAnimation{};
        std::string runAnimation{};
        std::string fourthName{};
        Float scale = 0.5;
        Int dir = 1;
        Int hideLength = 80;
        Float distStartChase = 2;
        Float distEndChase = 1.5;
    };

    MapMover();
    explicit MapMover(Params params);
    Params params;
};
