#pragma once

#include <memory>
#include <string>

#include "world/GameObject.h"

class PathNode;

// What the pirate boss's two walking minions, the yolk and the croissants,
// share: they chase the nearer player along the level's path nodes, jump up
// to higher nodes, wind up (an "!" over the head) and swing a knock-back box
// on touching their target, push back a player walking into them, are dazed
// and knocked away when struck, and run back into the boss while the boss
// is dazed (not hittable then), vanishing into it once they fall within 30
// of the node nearest the boss's "Yolk" bone.
//
// A minion with no node to walk to (no path finder, or one without nodes)
// stands where it is and still reacts to hits and to the boss.
class Boss_pirate_minion : public GameObject {
public:
    static constexpr Float RUN_SPEED = 5;
    static constexpr Float JUMP_SPEED = -20;
    static constexpr Float NODE_REACH = 30;
    // Beyond this distance from its goal a lost minion heads for the node nearest itself.
    static constexpr Float FAR_FROM_GOAL = 320;
    // A wall this near behind a player's back counts as pinning it.
    static constexpr Float WALL_MARGIN = 20;

    std::shared_ptr<PathNode> targetNode;
    std::shared_ptr<PathNode> playerNode;
    std::shared_ptr<PathNode> bossNode;

    void start() override;
    void update() override;
    void changeState(Int newState, bool flag = true) override;
    void clear() override;
    // Picks targetNode, playerNode and facing toward the goal; jumps when
    // the next node lies above.
    virtual void followPathToPlayer(const std::shared_ptr<GameObject>& goal);
    // Kill callback of the minion's own swing: nothing.
    virtual void impactKill(const std::shared_ptr<GameObject>& struck);
    // Hit callback of the swing: screen shake, a hit splash and six chips.
    virtual void impact(const std::shared_ptr<GameObject>& struck);

protected:
    explicit Boss_pirate_minion(std::string rigName);

    // The class's own end of the frame, after the shared state work; it
    // runs the base update.
    virtual void finishFrame() = 0;
    // Dazed and flung 15 away from the attacker.
    void knockAway(const std::shared_ptr<GameObject>& attacker);
    bool fellOut() const;
    // An "!" popping up over its head: at each wind-up and as it runs home.
    void exclaim();

private:
    std::string rigName;

    void updateMoving();
    // True when the minion reached the boss and is gone.
    bool updateRetreat();
    void updateAirborne();
    // Throws back a player walking into the minion, unless a wall stands
    // at its back.
    void pushBack();
    static bool wallBehind(const GameObject& other, Int away);
    bool nearTargetNode() const;
};
