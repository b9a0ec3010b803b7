#pragma once

#include <memory>

#include "world/GameObject.h"

// A purely visual coin: it bursts out in a random direction for 20 frames,
// then homes in on its target (a player who took a coin bag, or a chest
// enemy stealing coins) and vanishes with the collect burst. A chest enemy
// reached counts one more stolen coin. A coin whose target has gone becomes
// a dropped coin that pops straight up.
class ChestEnemyCoin : public GameObject {
public:
    explicit ChestEnemyCoin(const std::shared_ptr<GameObject>& target);

    // Last heading toward the target, radians (from the target to the coin).
    Float angle = 0;
    Float speed = 0;
    Float yScaleSpeed = 0;
    Float xScaleSpeed = 0;

    void start() override;
    void update() override;
};
