#pragma once

#include <memory>

#include "world/GameObject.h"

// One of the three minion balls of a three-ball flyer (its owner, held in
// `target`). It waits invisible for `delay` frames, circles the owner, and
// once launched winds up for `delay` frames and dashes at its enemy target at
// 12 pixels per frame, hurting the first hittable object of another team it
// touches by 5 (a flyer it kills outright). A hit turns it to the attacker's
// side and sends it back at 20 pixels per frame. It dies with its owner.
class ProjectileSpawns : public GameObject {
public:
    ProjectileSpawns(std::shared_ptr<GameObject> owner, Int delay);

    Float angle = 0;
    Float scaleSpeed = 0;
    // Frames before it shows, and the length of its wind-up.
    Int delay = 0;
    // Orbit radius, settling at 70.
    Float distance = 0;
    std::shared_ptr<GameObject> enemyTarget;

    static constexpr Float DASH_SPEED = 12;
    static constexpr Float BATTED_SPEED = 20;
    static constexpr Float BATTED_RANGE = 500;

    // Takes no damage: changes sides and flies back; always true.
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void die() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void clear() override;

private:
    void orbit();
    // True when it struck something (and died).
    bool strike();
};
