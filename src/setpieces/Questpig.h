#pragma once

#include <memory>

#include "world/GameObject.h"

// The farmer's pig: stands animated while QUEST_TREEVALE_FARMER is 1; when
// the value becomes 2 it plays its fly-off with a trail of hearts, shows the
// banner once and is removed when the fly-off has finished. Its x and y stay
// put; the skeleton carries it away. Dialogue names it "questpig".
class Questpig : public GameObject {
public:
    Questpig() = default;

    static std::shared_ptr<Questpig> _instance;
    static std::shared_ptr<Questpig> getInstance() { return _instance; }

    void start() override;
    void update() override;
};
