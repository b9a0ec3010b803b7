#pragma once

#include <memory>
#include <vector>

#include "platform/Geometry.h"
#include "world/GameObject.h"

// The rail of a moving platform: the rail image stretched from the first
// waypoint to the second, with a joint drawn on each waypoint. Made by the
// platform, never placed; it never moves.
class PlatformTrack : public GameObject {
public:
    explicit PlatformTrack(const std::vector<std::shared_ptr<GameObject>>& objects);

    Int IMAGE_JOINT = -1;
    // The objects' positions, copied at construction.
    std::vector<FloatPoint> waypoints;
    Float left = 0, right = 0, top = 0, bottom = 0;
    Float scaleWidth = 0;
    // From the first waypoint to the second.
    Float angle = 0;
    // The rail image's stretch between the first two waypoints.
    Float scale = 0;

    void start() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
};
