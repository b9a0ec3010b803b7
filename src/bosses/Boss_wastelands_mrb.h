#pragma once

#include <memory>

#include "world/GameObject.h"

// The villain riding his bee beside the wastelands boss on the first fight:
// the camera jumps to him, his conversation "ubertown/mrbboss" plays (its
// callback wakes the boss) and, once it is over, he flies off up and to the
// right. Dialogue lines name him "wastelandsboss_mrb".
//
// Its two states are counted, not entered: state 0 waits for the player, the
// conversation's start adds 1 to the state field directly.
class Boss_wastelands_mrb : public GameObject {
public:
    static constexpr Int TALK_AFTER = 2;
    static constexpr Int STAY_FRAMES = 30;

    Boss_wastelands_mrb();

    // The conversation has been started.
    bool setUp = false;
    // Phase of the hovering bob.
    Float bob = 0;

    static std::shared_ptr<Boss_wastelands_mrb> _instance;
    static std::shared_ptr<Boss_wastelands_mrb> getInstance();

    void start() override;
    void update() override;

private:
    void startConversation();
};
