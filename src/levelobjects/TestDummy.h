#pragma once

#include <string>

#include "world/GameObject.h"

// A training dummy shown by the skeleton "testdummies": it idles in one of
// three idles and plays "smacked" from the start on every hit. It cannot be
// hurt, knocked back or killed.
class TestDummy : public GameObject {
public:
    TestDummy();

    // "animation", "animation2" or "animation3".
    std::string _idle = "animation";

    void start() override;
    // Always false; the base hit never runs.
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void update() override;
};
