#pragma once

#include <memory>

#include "world/GameObject.h"

class Player;

// An experience orb thrown out of a defeated object: hidden and still for
// 21 frames, then it hovers above the ground; touched from its 21st active
// frame on, it flies straight (through walls) to the collecting player's
// experience bar on the HUD and gives 1 experience on arrival. A player whose
// stats are all at the cap gets only the burst.
class Exp : public GameObject {
public:
    Exp();

    Float bob = 0;
    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    // Hover rule, 1 or 2.
    Int ranMinHeight = 0;
    // Inside a solid tile: moves without collision until out of it.
    bool inWall = false;
    std::shared_ptr<Player> player;
    // Horizontal offset of the landing point on the bar.
    Float xRange = 0;

    // Every orb still waiting or hovering flies to the player's bar as if
    // touched: a scene that holds the player where the orbs lie pays them.
    static void collectAll(const std::shared_ptr<Player>& player);

    void start() override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void update() override;
    void clear() override;

private:
    // Taken by the player: the burst and the sound, then the flight to the
    // bar (or only the burst for a player whose stats are all at the cap).
    void collect(const std::shared_ptr<Player>& player);
    void updateWaiting();
    void updateActive();
    void updateFlying();
};
