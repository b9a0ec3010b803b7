#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

// A round bumper of the remote-control puzzles, one tile in size. It blocks
// its cell for everything that moves, hidden or not, and it is a trigger:
// every visible hittable body that touches it, or a bee flown into it by its
// steering player, toggles it between off and on, pops it and fires its
// linkages. It senses again 30 frames after the body that fired it has left.
// A trigger only toggles it, once per frame.
class RemoteControlSwitch : public GameObject {
public:
    static constexpr Int REARM_FRAMES = 30;

    RemoteControlSwitch();

    static std::vector<std::shared_ptr<RemoteControlSwitch>> remotecontrolswitches;

    Int scaleIn = 0;
    // Set when the bumper fires or takes a trigger; cleared every update.
    bool dontTrigger = false;
    Float scaleSpeed = 0;
    Int prevTile = 0;

    void start() override;
    void update() override;
    void clear() override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

private:
    void sense();
    void fireBy(const std::shared_ptr<GameObject>& object);
    void toggle();
};
