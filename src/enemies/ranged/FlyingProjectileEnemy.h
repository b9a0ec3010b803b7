#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "world/GameObject.h"

class ProjectileSpawns;

// A bobbing flyer with 15 hit points that grows three minion balls, shown
// 30, 60 and 90 frames after they are made, which circle it. When it sees a
// target within 500 pixels it launches them one after another; a farther
// target is approached at up to 2 pixels per frame. A linkage trigger wakes
// it to chase the nearest player without ever giving up for distance. Its
// death fires its linkages, and its minions die with it.
class FlyingProjectileEnemy : public GameObject {
public:
    explicit FlyingProjectileEnemy(Int variant = 0);

    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    Float bob = 0;
    // From the flyer toward the target while it approaches.
    Float targetAngle = 0;
    // The minions grown and not yet launched; empty optional: none held.
    std::optional<std::vector<std::shared_ptr<ProjectileSpawns>>> projectilespawns;
    bool nevergiveup = false;

    static constexpr Float SIGHT = 500;
    static constexpr Float APPROACH_RANGE = 700;
    static constexpr Float GIVE_UP_DISTANCE = 800;
    static constexpr Float STRIKE_DISTANCE = 200;

    void start() override;
    void die() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

private:
    void turnToTarget();
    void drift();
    void updateIdle();
    void updateApproach();
    void updateAfterLaunch();
    Float distanceToTarget() const;
};
