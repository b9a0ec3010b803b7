#pragma once

#include <memory>

#include "world/GameObject.h"

class PathNode;

// The escort quest's floating crab (while QUEST_CRABLANTIS_ESCORT is 1 at
// start): it swims along the path nodes named "0", "1", "2"... in turn,
// waits at a node while the node's linked objects bar the way or, at a
// wall-jump node, until the players have come close, can be hit by enemies
// (every hit costs 1 of its 10 health, shown on the boss health bar outside
// towns, where foes can reach it) and
// vanishes at the end of the route once a player can see it. Its death sets
// the quest value to 2.
class Quest_escort_crab : public GameObject {
public:
    static constexpr Float SPEED = 3;
    // A node is reached within this distance.
    static constexpr Float ARRIVE = 10;
    // The end of the route waits for a player this near and in sight.
    static constexpr Float END_RANGE = 400;
    // A wall-jump node counts players this near and in sight.
    static constexpr Float WAIT_RANGE = 240;
    // Player counts at a wall-jump node before the crab goes on.
    static constexpr Int WAIT_COUNTS = 11;
    static constexpr Int DAZE_FRAMES = 20;

    Quest_escort_crab();

    Int movePosition = 0;
    std::shared_ptr<PathNode> node;
    Float scaleSpeed = 0;
    Float shrinkSpeed = 0.07;
    Float bounce = 0;
    Int shake = 0;
    // The crab has taken the players' side and, outside towns, raised its
    // boss health bar (once only).
    bool madeBar = false;

    // The crab started last; reset with the level.
    static std::shared_ptr<Quest_escort_crab> _instance;
    static std::shared_ptr<Quest_escort_crab> getInstance() { return _instance; }

    void start() override;
    void update() override;
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void changeState(Int newState, bool option = true) override;
    void die() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void clear() override;

    // Whether the node's linked objects bar the way: a linked door while it
    // is closed, any other linked object while it lives.
    static bool barred(const PathNode* at);

private:
    void springScale();
    void updateWalking();
    void updateWaiting();
    void updateDazed();
    void updateVanishing();
    void bubbles();
    // Each live player nearer than the range whose centre the crab can see.
    template <class Fn>
    void forPlayersInSight(Float range, Fn fn);
};
