#pragma once

#include <memory>
#include <string>

#include "world/GameObject.h"

class Animationcat;

// The villain of the harbour boss fight. On a first fight he waits on his
// stand with three panicking cats; when the player walks up the arena shuts
// and his scene runs as numbered steps kept in `state` (his own numbers, 0
// to 7, advanced by `next`): the summoning that activates the boss, the
// boss's strike, the blast that knocks him out, the start of the fight, and
// after the boss's defeat the walk to it and the closing dialogue. On a
// later fight the boss lays him down knocked out in step 6.
class Boss_pirate_mrb : public GameObject {
public:
    // The left screen lock he eases toward from step 3 on.
    static constexpr Int FIGHT_LOCK = 1380;

    explicit Boss_pirate_mrb(bool addCats = true);

    std::shared_ptr<Animationcat> cat1;
    std::shared_ptr<Animationcat> cat2;
    std::shared_ptr<Animationcat> cat3;
    bool addCats = true;
    std::shared_ptr<GameObject> stand;

    static std::shared_ptr<Boss_pirate_mrb> _instance;
    static std::shared_ptr<Boss_pirate_mrb> getInstance() { return _instance; }

    void start() override;
    void update() override;
    void clear() override;
    // The next step.
    virtual void next();

private:
    // Starts a dialogue script at the main player, then `next`.
    void dialogue(const std::string& script);
    void holdPlayers();
    void dropCatsOffScreen();
    void waitForPlayer();
    void summon();
    void awaitIntroEnd();
    void letBossStrike();
    void blast();
    void startFight();
    void walkToDefeatedBoss();
    void addCat(std::shared_ptr<Animationcat>& cat, const std::string& rigName, const std::string& skin, Float offset,
                Int catFacing);
};
