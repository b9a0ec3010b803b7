#pragma once

#include <memory>
#include <string>

#include "world/GameObject.h"

// A skeleton character that trails its target over the top-down ground
// plane: it idles while close, runs after the target once it falls more than
// `distStartChase` tiles behind and stops within `distEndChase` tiles. It
// stays hidden and frozen until its frame counter reaches `hideLength`. The
// world-map token's rock and farmer, and a player's town rock, are followers.
class MapFollower : public GameObject {
public:
    MapFollower(std::shared_ptr<GameObject> target, std::string rigName, std::string idleAnimation,
                std::string moveAnimation, std::string skinName = "", Float scale = 0.5, Int dir = 1,
                Int hideLength = 80, Float distStartChase = 2.0, Float distEndChase = 1.5);

    std::string rigName;
    std::string skinName;
    std::string idleAnimation;
    std::string moveAnimation;
    Float scale = 0.5;
    // Multiplies the facing, for skeletons drawn mirrored.
    Int dir = 1;
    Int hideLength = 80;
    // In 80-pixel tiles.
    Float distStartChase = 2.0;
    Float distEndChase = 1.5;
    // Chase direction in radians on the ground plane.
    Float angle = 0;
    Float moveSpeed = 0;

    void start() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;

private:
    void showRockUpgrade();
};
