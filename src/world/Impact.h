#pragma once

#include <functional>
#include <memory>

#include "world/GameObject.h"

// The invisible hit box of every attack. Each update it hits every
// overlapping hittable object of another team (only the first when not
// continuous), reports the outcome through the callbacks and counts down its
// lifetime.
class Impact : public GameObject {
public:
    using TargetCallBack = std::function<void(const std::shared_ptr<GameObject>&)>;
    using MissCallBack = std::function<void()>;

    struct Params {
        std::shared_ptr<GameObject> origin{};
        Int team = -1;
        Float power = 0;
        Int attackType = 0;
        Int width = 0;
        Int height = 0;
        Int facing = 1;
        Int timer = 1;  // updates to live; -1 for no limit
        TargetCallBack hitCallBack{};
        TargetCallBack killCallBack{};
        MissCallBack missCallBack{};
        Int alignment = -1;  // -1 keeps the object default (20)
        bool continuous = true;
        Int posionDamage = 0;
        Int fireDamage = 0;
        bool checkForReflectExplosion = false;
    };

    explicit Impact(const Params& params);

    Float power = 0;
    TargetCallBack hitCallBack;
    TargetCallBack killCallBack;
    MissCallBack missCallBack;
    std::shared_ptr<GameObject> origin;
    Int attackType = 0;
    Int posionDamage = 0;
    Int fireDamage = 0;
    bool continuous = true;
    bool checkForReflectExplosion = false;
    bool onHit = false;

    void update() override;
    void clear() override;
};
