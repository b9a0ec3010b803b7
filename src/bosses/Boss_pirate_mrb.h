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
    // The summoning, in dialogue-free frames: his stand rises with a laugh at
    // SUMMON_STAND; the water where his cook will rise boils every
    // BOIL_EVERY frames from BOIL_FROM, the ground heaving at each
    // SUMMON_QUAKES frame; the cook is woken at SUMMON_WAKE and the step ends
    // with a flash at SUMMON_END. Something moves or sounds all through it.
    static constexpr Int SUMMON_STAND = 30;
    static constexpr Int BOIL_FROM = 60;
    static constexpr Int BOIL_EVERY = 6;
    static constexpr Int SUMMON_QUAKES[] = {100, 140};
    static constexpr Int SUMMON_WAKE = 170;
    static constexpr Int SUMMON_END = 180;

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
    // Sauce bubbling up where the hidden cook stands.
    void boil();
    void awaitIntroEnd();
    void letBossStrike();
    void blast();
    void startFight();
    void walkToDefeatedBoss();
    void addCat(std::shared_ptr<Animationcat>& cat, const std::string& rigName, const std::string& skin, Float offset,
                Int catFacing);
};
