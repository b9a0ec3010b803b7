#pragma once

#include <memory>
#include <string>

#include "world/GameObject.h"

// A skeleton-animated object that follows its target on foot (stand-in: it
// keeps its distance behind the target and plays the idle or the move
// animation).
class MapFollower : public GameObject {
public:
    MapFollower(std::shared_ptr<GameObject> target, std::string skeleton, std::string idleAnimation,
                std::string moveAnimation, std::string skin = "", Float scale = 0.5, Int dir = 1, Int hideLength = 80,
                Float startChase = 2.0, Float endChase = 1.5);

    std::string skeleton;
    std::string idleAnimation;
    std::string moveAnimation;
    Float scale = 0.5;
    // How far behind its target it stays, in pixels.
    Float distance = 0;

    void start() override;
    void update() override;
};
