#pragma once

#include <memory>

#include "world/GameObject.h"

class Player;

// What the diamond and the collectible share: a floating pickup taken by a
// grounded player, who strikes the item-get pose and holds it at the
// skeleton's "item" bone for 104 frames (shrinking over the last 9); in the
// 105th it vanishes with a shake, a flash and one frame of hit-stop. Hidden,
// it does nothing at all. It does its own motion (no gravity).
class HeldPickup : public GameObject {
public:
    static constexpr Int HOLD_TIME = 105;

    Float bob = 0;
    std::shared_ptr<Player> player;
    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    // Countdown to triggering the linked objects (counted by the
    // collectible only).
    Int linkageTimer = 0;

    void update() override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;
    void clear() override;

protected:
    // Each frame while floating, after the bob step.
    virtual void floating() {}
    // When a player takes it.
    virtual void taken() {}
    // Each frame while held, before it is placed.
    virtual void held() {}
    // Its last frame, after the shake, flash and hit-stop.
    virtual void vanish() {}
    // Whether it counts down linkageTimer.
    virtual bool countsLinkages() const { return false; }

private:
    void updateFloating();
    void updateHeld();
    // One trace when the holder's skeleton lacks the bone.
    bool boneTraced = false;
};
