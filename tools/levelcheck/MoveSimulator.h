#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "levelcheck/LevelView.h"
#include "levelcheck/MoveProgram.h"
#include "platform/Numbers.h"

class GameObject;
class GrapplePoint;
class Player;

// Plays one move on a map with the real movement code: a bare `Player`
// (no skeleton, in no slot of the object table, driven through its own
// controller by the move's keys) runs its own update every frame on the
// grid that Map holds, so a jump, a wall slide, a glide, a swim or a grapple
// takes exactly the path it takes in the game, but for the corner help,
// which the search never counts on (`Player::cornerHelp`). The map's
// platforms stand in the solid-object list and its grapple points in the
// grapple list, as the game's own placing puts them; the objects that act on
// a body from their own update (trampolines, zip lines, vines, the exits,
// spikes) are played here by their rules. A moving platform stands at each
// of a few points of its run, any of which it reaches in time.
//
// Uses Map, the object table and the grapple list as its scratch: nothing
// else may run beside it.
class MoveSimulator {
public:
    // Where and how a move begins.
    struct Start {
        MoveProgram::From from = MoveProgram::From::GROUND;
        Float x = 0;
        // The feet (the middle of the body while swimming).
        Float y = 0;
        Float vx = 0;
        Float vy = 0;
        // GROUND: the way the player faces; WALL: the way to the wall.
        Int facing = 1;
        // GROUND: the state the player stands in. A landing leaves it in
        // STATE_JUMPING, in which its run picks up and slows down more
        // gently than in STATE_IDLE (after the entrance, a glide, a swim).
        Int state = 0;
        // WALL: frames left of the grace of a leap out of the water that
        // reached the wall, in which a press of jump is the leap's own.
        Int leapGrace = 0;
        // FLUNG: the vine let go of, by thing index, or -1 (a grapple's
        // fling). It catches the body again only as it catches the player.
        Int vine = -1;
    };

    enum class End {
        LANDED,   // standing again, on the grid or on a platform
        WALL,     // sliding down a wall
        WATER,    // swimming
        VINE,     // caught by a vine
        GOAL,     // touching an exit flag, or taking the ruby
        DIED,     // fallen out of the level or touching a hazard
        STUCK,    // standing still on the ground
        TIMEOUT,  // still going after the frame limit
    };

    // A grapple point in reach during a move: the frame (in the air) and the
    // point, by thing index.
    struct GrappleChance {
        Int airFrame = 0;
        Int point = -1;
    };

    struct Result {
        End end = End::TIMEOUT;
        Float x = 0, y = 0, vy = 0;
        Int facing = 1;
        // The player's state at the end.
        Int state = 0;
        // Frames left of the grace of a leap out of the water (Start).
        Int leapGrace = 0;
        Int frames = 0;
        // The vine that caught or the exit touched, by thing index, or -1.
        Int thing = -1;
        // The platform or moving platform landed on, by thing index, or -1
        // for the grid; on a moving platform, the stop of its run.
        Int platform = -1;
        Int stop = -1;
        std::vector<GrappleChance> grapples;
        // For DIED: what killed.
        std::string cause;
        // The cells the body came within a cell of on its way, by index,
        // sorted: what a change of the grid must leave alone for the move to
        // go the same way again.
        std::vector<Int> touched;
    };

    // Places on the moving platforms' runs where the player may board.
    static constexpr Int MOVER_STOPS = 5;

    explicit MoveSimulator(const LevelView& view);
    ~MoveSimulator();
    MoveSimulator(const MoveSimulator&) = delete;
    MoveSimulator& operator=(const MoveSimulator&) = delete;

    // Writes the map into Map with the given blocking objects opened and the
    // given hidden objects shown, and places the platforms and grapple
    // points accordingly. Call before `run`, and again when either set
    // changes.
    void prepare(const std::set<Int>& opened, const std::set<Int>& shown);

    // One frame of a move: the feet and whether they stand.
    struct Point {
        Float x = 0, y = 0;
        bool ground = false;
    };

    // Plays the move from `start` for at most `limit` frames; with a `path`,
    // every frame's point goes into it.
    Result run(const Start& start, MoveProgram program, Int limit = 300, std::vector<Point>* path = nullptr);

    // Where the player stands on a moving platform's stop, and on a
    // platform's top: the feet's height.
    Float moverStopX(Int mover, Int stop) const;
    Float moverStopFeet(Int mover, Int stop) const;
    // The moving platform's run: from its start towards its marker.
    bool moverRun(Int mover, Float& x0, Float& y0, Float& x1, Float& y1) const;
    // The middle of a platform's top and its half width, by thing index.
    bool platformTop(Int platform, Float& x, Float& feet, Float& halfWidth) const;
    // Where a grapple point hangs.
    void grapplePoint(Int point, Float& x, Float& y) const;

    // Frames run since this simulator was made, for the reports.
    long long framesRun() const { return totalFrames; }

private:
    struct Solid {
        std::shared_ptr<GameObject> object;
        Int thing = -1;
        Int stop = -1;
    };

    const LevelView& view;
    std::set<Int> shownThings;
    std::vector<Solid> solids;
    std::vector<std::pair<std::shared_ptr<GrapplePoint>, Int>> points;
    Float left = 0, right = 0, top = 0, killLine = 0;
    // The things each frame looks at, by kind.
    std::vector<Int> spikes, goals, trampolines, zipLines, vines;
    // The cells where the death blocks that have dropped on this grid lie.
    std::vector<std::pair<Int, Int>> deathCells;
    Int runsSinceSweep = 0;
    long long totalFrames = 0;

    void sweep();
    // Adds the cells about the body to `cells` when its box has moved on
    // from `box` (and remembers the new box there).
    void noteCells(const Player& body, Int box[4], std::vector<Int>& cells) const;
    bool shown(Int thing) const;
    bool touchesHazard(const Player& body, std::string& cause) const;
    Int touchedGoal(const Player& body) const;
    bool bounceOnTrampoline(Player& body, Int& bouncing, Float& dist, Int& trampoline) const;
    bool catchZipLine(Player& body, std::shared_ptr<GameObject>& end) const;
    Int caughtByVine(const Player& body, Int ignored) const;
};
