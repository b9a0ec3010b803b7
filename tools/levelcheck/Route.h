#pragma once

#include <string>
#include <vector>

#include "levelcheck/MoveProgram.h"
#include "levelcheck/RunnerNotes.h"
#include "platform/Numbers.h"

// The way through a map that the route search found: what the player does,
// step by step, from the entrance to the exit flag or the ruby. The level
// runner follows it by key presses.
struct RouteStep {
    enum class Do {
        // Walk on the ground to x and come to rest there.
        WALK,
        // From rest at x (the feet at y), facing the move's way: play the
        // move; it ends at (toX, toY).
        MOVE,
        // Sliding down the wall the last move ended on: play the move.
        FROM_WALL,
        // Swim to (x, y) under the water's surface, then play the move out.
        SWIM,
        // Come to rest at x in the toaster `thing`'s box, press the activate
        // key and, once it throws the player up, play the move.
        TOAST,
        // Hanging from the vine `thing`: once its rope points `angle`
        // (radians from its anchor) swinging the move's way, jump off.
        VINE,
        // Wait at x until the moving platform `thing` will be at stop `stop`
        // of its run (0 at its start, MoveSimulator::MOVER_STOPS - 1 at its
        // marker; a rider's feet there at (toX, toY)) `frames` frames on.
        WAIT_FOR_MOVER,
        // Ride the moving platform `thing` until it is at stop `stop`, a
        // rider's feet at (toX, toY).
        RIDE,
        // Pull the lever `thing`, standing at x.
        PULL,
        // Open the chest `thing`, standing at x.
        OPEN,
        // Stand on the pressure pad `thing` at x until it is down.
        STAND,
        // Strike the object `thing` (a block, a switch, an enemy) from x
        // until it is gone.
        STRIKE,
        // Solve the colour puzzle `thing`: from x, by its first pad, watch
        // the pattern its board shows, then step on its pads (on this
        // ground, x0 to x1) in that order.
        SOLVE,
        // A hint: wait `frames` frames.
        WAIT,
        // A hint: hold `key` for `frames` frames.
        HOLD,
    };

    Do what = Do::WALK;
    Float x = 0;
    Float y = 0;
    MoveProgram program;
    Float toX = 0;
    Float toY = 0;
    Int thing = -1;
    Int stop = -1;
    Float angle = 0;
    // WAIT and HOLD: the frames to wait or hold. A move (MOVE, FROM_WALL,
    // SWIM, VINE) and WAIT_FOR_MOVER: the frames the search's move took from
    // its first key to its end (onto the platform).
    Int frames = 0;
    RunnerNotes::Key key = RunnerNotes::Key::NONE;
    // The ground a step begins on: the row of the player's feet and the
    // range of its x there (row -1: the step begins off the ground), and
    // the state the move expects the player in there (STATE_IDLE or
    // STATE_JUMPING, in which a run picks up more gently).
    Int row = -1;
    Int state = 0;
    Float x0 = 0, x1 = 0;
    // MOVE, a jump from a floor that ends at a drop, over it (not for a
    // grapple point, which a person aims at the point): the move as a person
    // plays it, who runs at the gap and jumps at its edge, rather than from
    // the route's start (often well back, so that the route lands on the far
    // lip) or with its short run-up. The start and the run-up (the longest,
    // else the route's) that take off Newcomer::EDGE_TAKE_OFF before the
    // floor's end, where it lands from there and its frames. Set only where
    // the move so played lands on the ground the route's move lands on.
    bool fromTheEdge = false;
    Float edgeX = 0, edgeToX = 0;
    Int edgeRunUp = 0;
    Int edgeFrames = 0;
    // What the step is for, for the reports ("the lever at 12,8").
    std::string note;

    std::string describe() const;
};

struct Route {
    bool found = false;
    std::vector<RouteStep> steps;
    // The frames the search expects the route to take.
    Int frames = 0;
    // Without a route: why not.
    std::string failure;
    // How many moves the search played to find it.
    long long movesPlayed = 0;

    // The steps, one to a line.
    std::string describe() const;
};
