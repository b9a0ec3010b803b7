#pragma once

#include "bosses/Boss_pirate_minion.h"

// The pirate boss's yolk, out of its body: hits only daze it. It leaves by
// running back into the boss, comes back over a side node when it falls out
// of the arena, and dies with the boss.
class Boss_pirate_yolk : public Boss_pirate_minion {
public:
    Boss_pirate_yolk();

    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;

protected:
    void finishFrame() override;
};
