#pragma once

#include "bosses/Boss_pirate_minion.h"

// A croissant the pirate boss drops in over the side of the arena as it
// loses health: 2 health, dies when struck twice or on falling out.
class Boss_pirate_croissant : public Boss_pirate_minion {
public:
    // The initial vertical speed (start replaces it with the common hop).
    explicit Boss_pirate_croissant(Int initialVy = 0);

    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;

protected:
    void finishFrame() override;
};
