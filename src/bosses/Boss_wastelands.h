#pragma once

#include <memory>
#include <set>
#include <string>

#include "world/GameObject.h"

class PathNode;

// The wastelands boss: a huge beast that chases the players from the left
// through its level, kills whoever it catches, gets stuck at each of the road
// blocks marked by the path nodes "1" to "4" (one hit drives it on), then
// settles at node "5" and alternates falling fists and a toxic ball that must
// be knocked back into its face. Seven hits beat it; it rises out of view,
// records the win in LEVEL_UBER_BOSS and leaves for place 913.
//
// Placed as a generic object by class name. The boss moves by setting its
// position directly (never through Sprites::move), and changeState clears
// canBeHit, so only STATE_VULNERABLE takes hits. A first fight waits in
// STATE_OFF until the villain rider's dialogue calls activate.
class Boss_wastelands : public GameObject {
public:
    // The chase's ground line and the final phase's resting line.
    static constexpr Float CHASE_GROUND = 1220;
    static constexpr Float FINAL_GROUND = 1300;
    static constexpr Int ENTRANCE_FRAMES = 190;
    static constexpr Int CHOMP_FRAMES = 130;
    static constexpr Int CHOMP_BITE = 90;
    static constexpr Int DAZED_FRAMES = 65;
    static constexpr Int ATTACK_PAUSE = 240;
    static constexpr Int FISTS_FRAMES = 140;
    static constexpr Int BALL_FRAMES = 230;
    static constexpr Int BALL_SPIT = 225;
    static constexpr Int BAR_END = 300;
    static constexpr Int RISE_FROM = 329;
    static constexpr Int NEXT_PLACE = 913;

    Boss_wastelands();

    // Number of the road block the boss is heading for.
    Int roadBlocks = 1;
    // The next ranged attack of the final phase: 0 fists, 1 toxic ball.
    Int attackType = 0;
    bool activated = false;

    static std::shared_ptr<Boss_wastelands> _instance;
    static std::shared_ptr<Boss_wastelands> getInstance();

    // Lets the waiting boss come on its next update (the rider's dialogue).
    virtual void activate();

    void start() override;
    void update() override;
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void changeState(Int newState, bool option = true) override;

private:
    void updateWaiting();
    void updateEntrance();
    void updateChase();
    void updateChomp();
    void updateDazed();
    void updateFinalPhase();
    void updateFists();
    void updateToxicBall();
    void updateDefeated();
    // Players left of the boss's x - 320 are moved to it.
    void pushPlayersBack() const;
    // The camera's right lock for the road block `block` heads for: 960
    // short of the first block's node, at the node's x for the others.
    static void lockCameraAt(const PathNode& block, Int roadBlock);
    void play(const std::string& animation, bool loop);
    // The path node of that name; a missing one is traced once per name.
    std::shared_ptr<PathNode> node(const std::string& nodeName);
    std::set<std::string> missingTraced;
};
