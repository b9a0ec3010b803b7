#pragma once

#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "world/GameObject.h"

// The tree of the first region's boss place: it stands where it is placed
// (made by class name from the level) and, once woken, runs a fixed cycle of
// fists, root pairs, treelings, a vulnerable pause (the only time a blow
// hurts it) and two taunts. On the first visits it sleeps behind a ruby box
// it makes itself, standing in view but out of reach; the villain's bomb
// wakes it. Its fall ends the health bar
// and drops the caged-mum scene at the path node "mrb1". While it can be
// hurt its skeleton opens a glowing heart and motes of light rise from it; a
// blow that takes a point bursts there.
class Boss_treevale : public GameObject {
public:
    Boss_treevale();

    // Never read here; kept for the level tools that set it by name.
    bool disable = true;
    // Step of the attack cycle the next idle period starts, 0..5.
    Int position = 0;
    // Root pairs still to come and their frame counter.
    Int spawnRoots = 0;
    Int timerRoots = 0;
    // Treelings still to come and their frame counter.
    Int spawnEnemies = 0;
    Int timerEnemies = 0;
    // False while asleep: update only sways the skeleton and hit does
    // nothing.
    bool activated = false;

    // Frames each state waits before it moves on (each lasts one update more).
    static constexpr Int IDLE_FRAMES = 60;
    static constexpr Int FISTS_FRAMES = 109;
    static constexpr Int ROOTS_FRAMES = 173;
    static constexpr Int TREELINGS_FRAMES = 165;
    static constexpr Int VULNERABLE_FRAMES = 179;
    static constexpr Int RECOVERY_FRAMES = 39;
    static constexpr Int TAUNT_FRAMES = 79;
    static constexpr Int TAUNT_ANGRY_FRAMES = 131;
    static constexpr Int DAZED_FRAMES = 19;
    static constexpr Int HIDDEN_FRAMES = 120;
    static constexpr Int INTRO_FRAMES = 460;
    // Frames between two root pairs and between two treelings.
    static constexpr Int SPAWN_GAP = 60;
    // The death sequence: explosions while the counter is at most this,
    // then the bar ends and the mum drops when it reaches MUM_FRAME.
    static constexpr Int DEATH_BLASTS_UNTIL = 259;
    static constexpr Int MUM_FRAME = 270;
    // While it lies open, a mote of light rises from its heart this often
    // (frames).
    static constexpr Int MOTE_GAP = 5;
    // Where the heart sits above its foot when the skeleton has no bone for it.
    static constexpr Float HEART_HEIGHT = 75;

    // The boss that started last, or none.
    static std::shared_ptr<Boss_treevale> getInstance();

    void start() override;
    void update() override;
    void changeState(Int newState, bool option = false) override;
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;

    // Wakes the boss: hittable, visible, then the hidden wait before the intro.
    virtual void activate();
    // The skeleton's "rootSpawn", "fistSpawn" and "enemySpawn" events.
    virtual void spawnRoot();
    virtual void spawnFist();
    virtual void spawnEnemy();

    static std::shared_ptr<Boss_treevale> _instance;

private:
    void updateIntro();
    void updateDefeated();
    // The tells of the open tree: motes of light rising from its heart.
    void updateVulnerable();
    // The heart in level coordinates: its bone, or above the foot.
    FloatPoint heart() const;
    // A blow that took a point: a splash and wood chips at the heart.
    void showBlowLanded();
    void nextAttack();
    // Plays an animation; a skeleton without it is traced, never fatal.
    void play(const std::string& animation, bool loop, const std::string& then = "");
};
