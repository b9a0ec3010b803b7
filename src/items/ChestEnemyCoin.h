#pragma once

#include <memory>

#include "world/GameObject.h"

// A stolen coin flying into a chest enemy (stand-in: bursts out, slows and
// homes on its destination; on arrival at a ChestEnemy it adds 1 to that
// chest's stolenGoods; with its destination gone it becomes a loose Loot
// coin; the items work gives it its particles and sound).
class ChestEnemyCoin : public GameObject {
public:
    explicit ChestEnemyCoin(std::shared_ptr<GameObject> destination);

    std::shared_ptr<GameObject> destination;

    void start() override;
    void update() override;
    void clear() override;
};
