#pragma once

#include <memory>

#include "world/GameObject.h"

// A winged escort of a quest (stand-in: it hovers behind its target).
class QuestPirateLady : public GameObject {
public:
    explicit QuestPirateLady(std::shared_ptr<GameObject> target, Float townScale = 1);

    void update() override;
};
