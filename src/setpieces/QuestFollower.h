#pragma once

#include <memory>

#include "world/GameObject.h"

// What the two winged quest companions share: while their quest value is 1
// they fly after their target, keeping 200 px to one side of it and 20 px
// above, and change sides on the 61st frame in which the target faces the
// other way; attackers on the target brake them; a conversation parks them
// by the "joegoto" node (outside towns) or holds them still (in towns). At
// quest value 2 each leaves in its own way.
class QuestFollower : public GameObject {
public:
    static constexpr Int TURN_FRAMES = 60;
    static constexpr Float GOAL_DISTANCE = 200;
    static constexpr Float REST_RADIUS = 80;
    static constexpr Float MAX_SPEED = 6;
    // Beyond this distance from its target a leaving follower is gone.
    static constexpr Float LEAVE_DISTANCE = 1000;
    // In a shop, the follower's middle keeps this far beyond either end of
    // the ground in front of the counter (its own half width and a gap).
    static constexpr Float COUNTER_CLEARANCE = 160;

    QuestFollower(std::shared_ptr<GameObject> target, Float townScale, Int layer);

    Float townScale = 1;
    Int turnCounter = 0;
    Int distFacing = 1;
    Float aim = 0;
    Float moveSpeed = 0;

    void start() override;
    void update() override;
    void clear() override;

    // The skeleton scale: townScale in towns, 0.6 elsewhere.
    Float skeletonScale() const;

    // A heart of the leaving farmer, the flying pig or the lady flying off,
    // up to 50 px to either side of (px, py) and up to 100 px above it.
    static void addHeart(Float px, Float py, Float pz);

protected:
    // The quest value that drives the follower.
    virtual Int questValue() const = 0;
    // Makes the skeleton.
    virtual void makeRig(Float scale) = 0;
    // Each leaving frame (quest value 2).
    virtual void leave() = 0;
    // After the velocity is set on a following frame.
    virtual void followed() {}
    // The "joegoto" node during a conversation; the lady keeps it.
    virtual std::shared_ptr<GameObject> findNode();

private:
    void follow();
    // The goal x moved off the shop counter's front, when there is one.
    static Float besideTheCounter(Float gx);
    void brake();
};
