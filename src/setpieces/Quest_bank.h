#pragma once

#include <memory>

#include "world/GameObject.h"

// The escort quest's destination. While a conversation runs near it, it
// moves an escort crab still on its way straight to the route's node "17";
// after the reward conversation (STATE_ON) it wobbles for the rest of the
// level.
class Quest_bank : public GameObject {
public:
    static constexpr Float TALK_RANGE = 640;
    static constexpr Int LAST_NODE = 17;

    Quest_bank();

    Float bounce = 0;

    // The bank of the current level.
    static std::shared_ptr<Quest_bank> _instance;
    static std::shared_ptr<Quest_bank> getInstance() { return _instance; }

    void start() override;
    void update() override;
    void clear() override;
};
