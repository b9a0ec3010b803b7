#pragma once

#include <memory>

#include "world/GameObject.h"

class Animationcat;
class ControlInstruction;

// The invisible director of the pirate cove escape: the players arrive, a
// prompt for the activate press shows near the "escape" node while the
// player can act there (standing at what the node names, not while it is in
// use, nor during a talk or once the scene has begun; a console draws its
// own prompt, so then the director draws none), the bee is flown to the father
// rock, and three dialogues alternate with the father walking along path
// nodes while the bee hovers above him; once a dialogue sets
// QUEST_PIRATE_ESCAPE to 1 the level leaves for the sand castle (907).
// A step whose node, actor, bee or console is missing waits there.
class Pirateescapedirector : public GameObject {
public:
    static constexpr Int EXIT_PLACE = 907;
    // The prompt shows within this distance of "escape".
    static constexpr Float PROMPT_RANGE = 160;
    // How far above the player's feet the prompt floats.
    static constexpr Float PROMPT_RAISE = 158;
    // The scene starts when the bee comes this near the father.
    static constexpr Float BEE_RANGE = 240;
    static constexpr Float BEE_EASE = 0.125;

    Pirateescapedirector();

    std::shared_ptr<Animationcat> cat1;
    std::shared_ptr<Animationcat> paparock;
    Int animationPosition = 0;
    bool showInstruction = false;
    // The one prompt above the player, or null.
    std::shared_ptr<ControlInstruction> controlinstruction1;

    void start() override;
    void update() override;
    void clear() override;

private:
    void updatePrompts();
    void updateArrival();
    void updateEscapePrompt();
    void updateBeeAtFather();
    void updateFirstTalk();
    void updateFatherWalk();
    void updateSecondTalk();
    void updateExit();
    // A talk at the main player; false (nothing made) without one.
    bool talkAtPlayer(const std::string& script);
};
