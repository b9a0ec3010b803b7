#pragma once

#include "world/GameObject.h"

// A root of the tree boss: it grows out of the ground beside the boss, runs
// along the ground at 5 pixels per frame in its direction, and sinks back
// when it strikes someone (knock-back) or comes to the end of its ground.
class Boss_treevale_root : public GameObject {
public:
    explicit Boss_treevale_root(Int direction = 1);

    Int IMAGE_SPAWN = -1;
    Int IMAGE_MOVE = -1;
    // Phase of the wobble, +0.2 per frame.
    Float cos = 0;

    static constexpr Float SPEED = 5;
    // The last frame of the growing strip.
    static constexpr Int LAST_SPAWN_FRAME = 14;

    void start() override;
    void update() override;
    void changeState(Int newState, bool option = false) override;

private:
    // Strikes the object it overlaps, if any, and then sinks.
    void strike(const std::shared_ptr<GameObject>& victim);
};
