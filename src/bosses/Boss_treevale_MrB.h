#pragma once

#include <memory>

#include "world/GameObject.h"

class PathNode;

// The villain on his bee in the tree boss place's opening scene: made by the
// ruby box at the node "mrbspawn", he flies to "mrb1", waves, speaks the
// "boss_mr_b" dialogue (as the speaker "mrbtreevale"), laughs and drops the
// bomb that wakes the boss, waits, and flies off to "mrb2", where he goes.
class Boss_treevale_MrB : public GameObject {
public:
    Boss_treevale_MrB();

    // Step of the scene, 0..4.
    Int animationPosition = 0;
    // Heading toward the current node, radians.
    Float aim = 0;
    std::shared_ptr<PathNode> node;
    Float moveSpeed = 0;
    bool hasTarget = false;
    // Phase of the hover bob, +0.1 per frame.
    Float bob = 0;
    Int bombTimer = 0;
    bool droppedHat = false;
    Int endTimer = 0;

    static constexpr Int TALK_DELAY = 30;
    static constexpr Int WAIT_FRAMES = 120;
    static constexpr Float ARRIVE_IN = 15;
    static constexpr Float ARRIVE_OUT = 80;

    // The villain that started last (kept after he leaves), or none.
    static std::shared_ptr<Boss_treevale_MrB> getInstance();

    void start() override;
    void update() override;
    // Laughs and drops the bomb.
    virtual void callBack();

    static std::shared_ptr<Boss_treevale_MrB> _instance;

private:
    // Flies toward `node`; true on arrival within `distance` (at once when
    // the level lacks the node).
    bool flyTo(Float distance);
    // The node of that name, traced when the level lacks it.
    static std::shared_ptr<PathNode> findNode(const char* name);
    void play(const char* animation);
};
