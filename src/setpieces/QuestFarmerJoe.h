#pragma once

#include <memory>

#include "world/GameObject.h"

// A winged escort of a quest (stand-in: it hovers behind its target).
class QuestFarmerJoe : public GameObject {
public:
    explicit QuestFarmerJoe(std::shared_ptr<GameObject> target, Float townScale = 1);

    void update() override;
};
