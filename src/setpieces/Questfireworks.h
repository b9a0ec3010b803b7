#pragma once

#include <memory>

#include "world/GameObject.h"

// The wasteland fireworks box of QUEST_WASTELAND_SMALLDINO. At value 1 a
// grounded player standing at it activates it: it wobbles and launches
// eleven rockets, one every 25 frames, then shows the empty box, sets the
// value to 2 and fires its linkages. At any other value it fires its
// linkages on its first update and removes itself. Dialogue names it
// "fireworks".
class Questfireworks : public GameObject {
public:
    static constexpr Int LAUNCH_INTERVAL = 25;

    Questfireworks();

    Int IMAGE_EMPTY = -1;
    Float bounce = 0;
    bool showInstruction = false;
    std::shared_ptr<GameObject> controlinstruction;
    // Rockets left, counted down past 0: eleven in all.
    Int toLaunch = 10;
    Float scaleSpeed = 0;

    static std::shared_ptr<Questfireworks> _instance;
    static std::shared_ptr<Questfireworks> getInstance() { return _instance; }

    void start() override;
    void update() override;
    void changeState(Int newState, bool option = true) override;
    void clear() override;

private:
    void updateWaiting();
    void updateLaunching();
    void updateEmpty();
    void fireLinkages();
    Int halfHeight() const;
};
