#pragma once

#include <string>
#include <vector>

#include "platform/Numbers.h"

// How far the player reaches, measured by playing the real movement code
// (MoveSimulator) in rooms built for it, so the figures follow the code. The
// level designers design from them (docs/levels.md has them), and the route
// search uses the run-up distances to jump from the very edge of a floor.
//
// Measured once per process, with Map and the object table as scratch:
// call it while no level is in use.
class ReachTable {
public:
    // Frames of run-up the route search's jumps take (0: from standing).
    static constexpr Int RUN_UPS[] = {0, 5, 14};

    // Pixels a run-up of RUN_UPS[i] frames covers before the jump leaves
    // the ground, from STATE_IDLE and from STATE_JUMPING.
    Float runUpDistance[3] = {0, 0, 0};
    Float runUpDistanceAfterLanding[3] = {0, 0, 0};
    // The run-up distance for a run from `state`.
    Float runUp(std::size_t i, Int state) const;
    Float runSpeed = 0;
    // The highest step a jump from standing lands on, and the rise of the
    // feet at the top of that jump, in pixels.
    Float jumpRise = 0;
    // The widest gap a running jump clears, floor to floor at one height:
    // with the run from STATE_IDLE (after the entrance, a glide, a swim),
    // and from STATE_JUMPING, which a landing leaves the player in and in
    // which the run picks up more gently. Then with the glide from the top
    // of the jump.
    Float runningJumpGap = 0;
    Float runningJumpGapAfterLanding = 0;
    Float glideJumpGap = 0;
    // Across a gap whose far side is one and two tiles lower, with the
    // glide.
    Float glideGapOneDown = 0;
    Float glideGapTwoDown = 0;
    // A wall jump: how far from the wall the feet are at the top of its
    // arc, and how high above the jump's start.
    Float wallJumpOut = 0;
    Float wallJumpRise = 0;
    // The widest shaft a player climbs by wall jumps from wall to wall.
    Float climbableShaft = 0;
    // A grapple's fling: the rise and the distance at the top of the arc
    // after the point.
    Float flingRise = 0;
    Float flingOut = 0;

    // The figures, measured the first time.
    static const ReachTable& measured();
    // The table as the docs and the command print it, in tiles and pixels.
    std::string text() const;

private:
    void measure();
};
