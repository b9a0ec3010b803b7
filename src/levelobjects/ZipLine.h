#pragma once

#include <memory>

#include "world/GameObject.h"

class ZipTrack;

// One pulley of a zip line. The pulley whose first linkage is another pulley
// builds the rope between them (ZipTrack) on its first visible update and
// catches players that fall onto the rope hands first: it puts them in
// STATE_ZIP_LINE and tells them which end to slide to (the one they face).
// Both ends bob and shed sparks.
class ZipLine : public GameObject {
public:
    // Probe points per 80 px of rope.
    static constexpr Int LINE_OF_SIGHT_STEPS = 4;

    ZipLine();

    bool getLink = false;
    Float bob = 0;
    // The rope this end built; null on the far end.
    std::shared_ptr<ZipTrack> track;

    // The probe count, step and current point of the latest canSeePlayer.
    static Int los_checks;
    static Float los_xstep, los_ystep, los_test_x, los_test_y;

    void start() override;
    void update() override;
    // Builds the rope when the first linkage is a pulley.
    virtual void getLinkages();
    // Whether the player's hands (Player::zipDistance above its feet) are
    // within 15 px across and 20 px up or down of a probe point, probing every
    // 20 px from (x1, y1), stopping a step short of (x2, y2).
    virtual bool canSeePlayer(const std::shared_ptr<GameObject>& player, Int maxDistance, Float x1, Float y1, Float x2,
                              Float y2);

private:
    void catchPlayers();
};
