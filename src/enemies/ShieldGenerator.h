#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

// A stationary machine that keeps its linked objects (or an arena spawner's
// own linked objects) invincible and at full health while it runs, drawing a
// beam and a shield bubble to each. Three hits of any power break it; a
// trigger hides a shown generator or brings a hidden one back repaired.
// While shown it blocks its own cell.
class ShieldGenerator : public GameObject {
public:
    ShieldGenerator();

    // Frames of invincibility each protected object gets per running frame.
    static constexpr Int SHIELD = 10;

    Int IMAGE_LINK = -1;
    Int IMAGE_SHIELD = -1;
    Float xScaleSpeed = 0, yScaleSpeed = 0;
    Float fade = 1.0;

    void start() override;
    // Any hit takes exactly 1 while it can be hit; never a kill for the
    // attacker.
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void die() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

    // The objects it protects, in order.
    std::vector<std::shared_ptr<GameObject>> protectedObjects() const;

private:
    void setCellTile(Int tile);
    void springScales();
};
