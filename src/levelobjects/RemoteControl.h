#pragma once

#include <memory>
#include <vector>

#include "platform/Geometry.h"
#include "world/GameObject.h"

class Player;

// The remote-controlled bee. It hovers idly until a console hands it to a
// player: it waits for the player's rock to arrive, then the player's
// direction controls steer it and the camera follows it. It bounces off
// walls, the screen edges and creatures, lights the bumpers it flies into,
// and is destroyed by saws, water and hazards, after which it reappears at
// its start, still under control.
class RemoteControl : public GameObject {
public:
    static constexpr Int DAZED_FRAMES = 30;
    // Frames after a bump in which neither bumps nor saws are tested again.
    static constexpr Int BUMP_GRACE = 30;

    RemoteControl();

    // The live bees, in the order they started; read by bumpers, doors, move
    // blocks, hazards, hit boxes and the pickups a bee collects.
    static std::vector<std::shared_ptr<RemoteControl>> remotecontrols;

    Float bob = 0;
    Float xScaleSpeed = 0, yScaleSpeed = 0;
    Int IMAGE_ROCK = -1;
    // The respawn point: where start left the bee.
    FloatPoint initPosition;
    // The player who steers the bee; null while it is idle.
    std::shared_ptr<Player> player;
    Int moveSpeed = 8;
    Float acceleration = 0.5;
    // Set once the bee has been on screen while steered; only then are the
    // screen edges walls for it.
    bool hasBeenShown = false;

    void start() override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

    // Hands the bee to `player`; it waits `delay` frames for the rock.
    virtual void activate(const std::shared_ptr<Player>& newPlayer, Int delay);
    // One frame of steering and of the bee's contacts.
    virtual void controlMove();
    // The steering player holds a direction (d-pad, or the stick past 0.2).
    bool steering() const;

private:
    void drift();
    void steer();
    void keepOnScreen();
    void bumps();
    void sparkle();
    void destroyed();
};
