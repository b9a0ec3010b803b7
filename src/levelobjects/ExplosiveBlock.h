#pragma once

#include "world/GameObject.h"

// A solid crate with a fuse: any hittable object that touches it (but a
// breakable block) and any bee lights it; 60 frames later it explodes,
// hurting every team, and opens its cell. After 120 frames it re-forms as
// soon as nothing stands in its cell. It can be placed hidden and brought in
// by a trigger, and it passes triggers on to its linkages 5 frames later.
class ExplosiveBlock : public GameObject {
public:
    static constexpr Int FUSE_FRAMES = 60;
    static constexpr Int REFORM_FRAMES = 120;
    static constexpr Int RELAY_FRAMES = 5;

    ExplosiveBlock();

    Float xScaleSpeed = 0, yScaleSpeed = 0;
    Float targetScale = 1.0;
    Int linkageTimer = 0;

    void start() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

private:
    bool touched() const;
    bool cellOccupied() const;
    void spring();
};
