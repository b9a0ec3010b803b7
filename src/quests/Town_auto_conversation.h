#pragma once

#include <memory>
#include <string>

#include "world/GameObject.h"

class NPC;

// An invisible trigger of the towns (placed by class name): while the town's
// quest values say a character has news, the first time a player passes
// within 80 pixels in x the character starts its conversation and the
// players walk up to it. It fires once.
class Town_auto_conversation : public GameObject {
public:
    static constexpr Float TRIGGER_X = 80;

    Town_auto_conversation();

    // The Name of the character whose talk is due in the current place
    // (Map::place) by its quest values, or "" when none is.
    static std::string dueCharacter();

    bool spoken = false;
    std::shared_ptr<NPC> npc;
    // Where the players are walked to, relative to the character.
    Float _x = 0;
    Float _z = 0;

    void update() override;
    void clear() override;
    virtual void checkAndSpeak();
};
