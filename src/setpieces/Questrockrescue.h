#pragma once

#include <memory>

#include "world/GameObject.h"

class Animationcat;

// The rescue of the rock dad at the port (while QUEST_PIRATE is 5): the dad
// walks to "rockgoto" when a player comes into view, talks, the
// quest-complete banner shows, and he keeps turning to face the player.
class Questrockrescue : public GameObject {
public:
    // A player within this distance in x, and in sight, starts the scene.
    static constexpr Float VIEW_RANGE = 480;

    Questrockrescue();

    std::shared_ptr<Animationcat> paparock;
    Int animationPosition = 0;

    void start() override;
    void update() override;
    void clear() override;
};
