#pragma once

#include <string>

#include "platform/Numbers.h"

class Controller;
class Player;

// One move of the player as the keys make it: from standing (a run-up and a
// jump, or a walk off an edge), from a wall slide (a wall jump), from water
// (swimming up and out), from a fling (a vine let go) or from a toaster's
// throw straight up, then the steering
// in the air, the giraffe's glide and a grapple. The keys of each frame
// follow from the frame count and the player as the previous frame left it,
// so the route search, which plays the move on a bare player, and the
// level runner, which plays it by key presses on the real one, give the
// same keys on the same frames and the player takes the same path.
class MoveProgram {
public:
    enum class From { GROUND, WALL, WATER, FLUNG, TOASTER };
    // The arrows in the air, relative to the move's direction.
    enum class Steer { TOWARD, NONE, AWAY };

    struct Keys {
        bool left = false;
        bool right = false;
        bool up = false;
        bool down = false;
        bool jump = false;
        bool activate = false;

        // Sets a controller as a keyboard holding these keys sets it.
        void pressOn(Controller& controller) const;
    };

    // Frames the jump key is held for a jump (its height does not depend on
    // it); released after, so that a later press starts the glide.
    static constexpr Int JUMP_HOLD = 3;
    // GROUND: no jump, the run goes on off the edge. WALL: no wall jump,
    // the arrow away from the wall lets go of it.
    static constexpr Int WALK_OFF = -1;
    // WALL: no wall jump, the arrow toward the wall held: over its top when
    // the slide rises past it, else down to the floor.
    static constexpr Int HOLD_ON = -2;

    From from = From::GROUND;
    // +1 right, -1 left: the way the move goes (away from the wall for a
    // wall jump, the way of the fling).
    Int dir = 1;
    // GROUND: frames of running before the jump key goes down, or WALK_OFF.
    // WALL: frames of sliding before the wall jump, or WALK_OFF or HOLD_ON.
    Int runUp = 0;
    // The arrows once in the air: `early` until `steerAfter` frames in the
    // air, `late` from then on.
    Steer early = Steer::TOWARD;
    Int steerAfter = 0;
    Steer late = Steer::TOWARD;
    // Frames in the air after which the jump key goes down again and is
    // held: the glide. -1: no glide.
    Int glideAfter = -1;
    // Frames in the air after which the activate key is pressed for one
    // frame: a grapple to the point in reach. -1: none. The arrows after it
    // are `flung`.
    Int grappleAfter = -1;
    Steer flung = Steer::TOWARD;

    // A move from `from` the way `dir`: the run-up (or the wait on a wall),
    // the arrows in the air (`early`, after `steerAfter` frames `late`) and
    // the glide (-1: none).
    static MoveProgram make(From from, Int dir, Int runUp, Steer early, Int steerAfter, Steer late,
                            Int glideAfter = -1);
    // Back to the move's first frame.
    void restart();
    // The keys of the next frame, from the player as the last frame left it.
    Keys next(const Player& player);
    // Frames in the air so far.
    Int airFrames() const { return inAir; }
    // "run-up 12, jump right, toward, glide after 30".
    std::string describe() const;

private:
    Int frame = 0;
    Int onGround = 0;
    Int inAir = 0;
    bool airborne = false;
    Int jumpPressedAt = -1;

    bool horizontal(Steer steer, Keys& keys) const;
};
