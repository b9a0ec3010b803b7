#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

// A solid block with four lights that counts how many of its linked
// triggers are on at the same moment, shows the count and shakes at each
// change. When the count becomes exactly 4 it opens its cell, triggers its
// other linkages 10 frames later and a second after opening pops and
// shrinks away. It does not react to triggers at all.
class FourDoor : public GameObject {
public:
    static constexpr Int LIGHTS = 4;

    FourDoor();

    // Its linked triggers, rebuilt from the linkages every update.
    std::vector<std::shared_ptr<GameObject>> remotecontrolswitches;
    Int completedTimer = 60;
    bool completed = false;
    Float shake = 0;
    Float scaleSpeed = 0;
    Int prevTile = 0;

    // The classes whose on status (activating) the block counts.
    static bool isTrigger(const GameObject* object);

    void start() override;
    void update() override;
    void clear() override;
    void linkageTrigger(const std::shared_ptr<GameObject>&) override {}

    void sortLinks();
    void changeFrame(Int count);
    void getLinks() {}
};
