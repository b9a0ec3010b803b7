#pragma once

#include "world/GameObject.h"

// A block the players smash with an attack: it blocks its cell while
// visible, and when it breaks it fires its linkages once, frees a dove and
// clears its cell. A trigger that reaches it while visible is passed straight
// on to its own linkages.
class SwitchSmashable : public GameObject {
public:
    SwitchSmashable();

    Int scaleIn = 0;
    // Set while it fires its linkages.
    bool relaying = false;

    void start() override;
    void die() override;
    void update() override;
    void clear() override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;
};
