#pragma once

#include <memory>

#include "world/GameObject.h"

class NPCTalk;
class Player;

// The skeleton at the port: by the quest step QUEST_PIRATE_SKELETON it bars
// the way (players are pushed back to a line left of it), talks, and wears
// its skin from step 4 on. It faces the main player, and a player pushed
// back out of earshot of its talk is walked over before it. Its behaviour
// is off while its own state is not idle.
class Questskeleton : public GameObject {
public:
    Questskeleton();

    // The talk object made last.
    std::shared_ptr<NPCTalk> talk;

    void start() override;
    void update() override;
    void clear() override;

    // The barrier line's distance left of the skeleton at a quest step, or
    // none (0) where the way is free.
    static Int barrierAt(Int step);
    // Whether a push at that step makes a talk.
    static bool talksOnPush(Int step);
    // How far from his row, in depth, a player still hears his talk start.
    static constexpr Float EARSHOT_Z = 170;

private:
    // At most one talk waits to begin: a new one only once the last has
    // begun its conversation or is gone.
    void makeTalk();
    // A player pushed back out of earshot is walked over to stand before him.
    void comeToHear(Player& player, Float line);
    void wearSkin();
};
