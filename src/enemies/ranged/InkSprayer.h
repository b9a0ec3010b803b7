#pragma once

#include "world/GameObject.h"

// A walking squid with 9 hit points. It patrols, turning at walls and ledges;
// a player in the box in front of it (480 by 80 pixels each way) that it can
// see sends it shooting: it stops, shows a gun that tracks the player and
// fires an ink shot every 121 frames with a recoil kick, and patrols again
// once the player is out of sight and more than 640 pixels away. A hit never
// leaves it dazed: it patrols at once.
class InkSprayer : public GameObject {
public:
    explicit InkSprayer(Int variant = 0);

    Int IMAGE_BOTTOM = -1;
    Int IMAGE_GUN = -1;
    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    // From the target toward the gun's pivot.
    Float gun_rotation = 0.001;
    // The gun's pivot above the body's centre.
    Int gunHeight = 30;
    Float bottomScaleX = 1;
    Float bottomScaleY = 1;
    Float bottomVO = 1;
    Int bottomFrameHeight = 0;
    // Walk-cycle phase.
    Float bob = 0;

    static constexpr Int FIRE_AFTER = 120;
    static constexpr Float GIVE_UP_DISTANCE = 640;

    void start() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;

private:
    void updatePatrolling();
    void updateShooting();
};
