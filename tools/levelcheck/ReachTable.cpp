#include "levelcheck/ReachTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include "levelcheck/LevelView.h"
#include "levelcheck/MoveSimulator.h"
#include "player/Player.h"
#include "world/Sprites.h"

namespace {

using Steer = MoveProgram::Steer;
using From = MoveProgram::From;
using Point = MoveSimulator::Point;

constexpr Float TILE = 80;
// The body may overhang a floor's edge by all but one pixel of its half
// width at either end of a jump.
constexpr Float OVERHANG = 29;
constexpr Int ROOM_COLUMNS = 160;
constexpr Int ROOM_ROWS = 48;
// In the rooms: the floor's top row, and the column at which it ends.
constexpr Int FLOOR_ROW = 12;
constexpr Int EDGE_COLUMN = 40;

// A room of ROOM_COLUMNS by ROOM_ROWS: a floor along FLOOR_ROW from the left
// up to `floorEnd` columns, a floor along the bottom, and walls (a column
// of full height) where `walls` says.
std::unique_ptr<LevelView> room(Int floorEnd, const std::vector<Int>& walls) {
    std::string source = "town 0\nplace 0\nscenery 1\nlocks -1 " + std::to_string(ROOM_ROWS * 80) + " -1 -1\nlegend\n";
    source += ".  empty\n#  tile 26\ngrid\n";
    for (Int r = 0; r < ROOM_ROWS; ++r) {
        for (Int c = 0; c < ROOM_COLUMNS; ++c) {
            const bool floor = (r == FLOOR_ROW && c < floorEnd) || r == ROOM_ROWS - 1;
            const bool wall = std::find(walls.begin(), walls.end(), c) != walls.end();
            source += floor || wall ? '#' : '.';
        }
        source += '\n';
    }
    std::string error;
    auto view = LevelView::read("reach room", source, error);
    if (!view) throw std::runtime_error("the reach table's room does not read: " + error);
    return view;
}

MoveProgram move(From from, Int dir, Int runUp, Steer steer, Int glideAfter = -1) {
    return MoveProgram::make(from, dir, runUp, steer, 0, steer, glideAfter);
}

std::vector<Point> trace(MoveSimulator& sim, const MoveSimulator::Start& start, const MoveProgram& program,
                         MoveSimulator::Result* result = nullptr) {
    std::vector<Point> path;
    auto r = sim.run(start, program, 600, &path);
    if (result) *result = r;
    return path;
}

// A wall slide on the left face of the wall in `wall` (30 tiles down).
MoveSimulator::Start slideOn(Int wall) {
    MoveSimulator::Start start;
    start.from = From::WALL;
    start.x = wall * TILE - 16;
    start.y = 30 * TILE;
    start.facing = 1;
    return start;
}

// The first point of a path that comes down to `y` after leaving the
// ground, or nothing.
std::optional<Point> downTo(const std::vector<Point>& path, Float y) {
    bool flew = false;
    for (std::size_t i = 1; i < path.size(); ++i) {
        flew = flew || !path[i].ground;
        if (flew && path[i].y >= y && path[i].y > path[i - 1].y) return path[i];
    }
    return std::nullopt;
}

// The first point at the top of a path.
Point highest(const std::vector<Point>& path) {
    Point top = path.empty() ? Point{} : path.front();
    for (const auto& p : path) {
        if (p.y < top.y) top = p;
    }
    return top;
}

}  // namespace

Float ReachTable::runUp(std::size_t i, Int state) const {
    return state == Sprites::STATE_JUMPING ? runUpDistanceAfterLanding[i] : runUpDistance[i];
}

const ReachTable& ReachTable::measured() {
    static const ReachTable table = [] {
        ReachTable t;
        t.measure();
        return t;
    }();
    return table;
}

void ReachTable::measure() {
    runSpeed = Player().runSpeed;
    const Float floorFeet = FLOOR_ROW * TILE - 1;

    {
        // A floor without end: the run-ups and the standing jump.
        auto view = room(ROOM_COLUMNS, {});
        MoveSimulator sim(*view);
        sim.prepare({}, {});
        MoveSimulator::Start start;
        start.x = 20 * TILE;
        start.y = floorFeet;
        for (Int state : {Sprites::STATE_IDLE, Sprites::STATE_JUMPING}) {
            start.state = state;
            for (std::size_t i = 0; i < std::size(RUN_UPS); ++i) {
                const auto path = trace(sim, start, move(From::GROUND, 1, RUN_UPS[i], Steer::NONE));
                for (const auto& p : path) {
                    if (p.ground) continue;
                    (state == Sprites::STATE_IDLE ? runUpDistance : runUpDistanceAfterLanding)[i] = p.x - start.x;
                    break;
                }
            }
        }
        start.state = Sprites::STATE_IDLE;
        jumpRise = floorFeet - highest(trace(sim, start, move(From::GROUND, 1, 0, Steer::NONE))).y;
    }
    {
        // A floor that ends at EDGE_COLUMN over a deep drop: the jumps
        // taken from its very edge.
        auto view = room(EDGE_COLUMN, {});
        MoveSimulator sim(*view);
        sim.prepare({}, {});
        const Float edge = EDGE_COLUMN * TILE + 14;
        MoveSimulator::Start start;
        start.x = edge - runUpDistance[2];
        start.y = floorFeet;
        auto gapTo = [&](const std::vector<Point>& path, Float drop) {
            auto p = downTo(path, floorFeet + drop);
            return p ? p->x - edge + OVERHANG : 0;
        };
        const auto running = trace(sim, start, move(From::GROUND, 1, RUN_UPS[2], Steer::TOWARD));
        runningJumpGap = gapTo(running, 0);
        MoveSimulator::Start landed = start;
        landed.state = Sprites::STATE_JUMPING;
        landed.x = edge - runUpDistanceAfterLanding[2];
        runningJumpGapAfterLanding = gapTo(trace(sim, landed, move(From::GROUND, 1, RUN_UPS[2], Steer::TOWARD)), 0);
        const auto gliding = trace(sim, start, move(From::GROUND, 1, RUN_UPS[2], Steer::TOWARD, 26));
        glideJumpGap = gapTo(gliding, 0);
        glideGapOneDown = gapTo(gliding, TILE);
        glideGapTwoDown = gapTo(gliding, 2 * TILE);

        // The fling of a grapple: from the point, as the swing ends.
        MoveSimulator::Start fling;
        fling.from = From::FLUNG;
        fling.x = 80 * TILE;
        fling.y = 20 * TILE;
        fling.vx = 15;
        fling.vy = -17;
        const Point top = highest(trace(sim, fling, move(From::FLUNG, 1, 0, Steer::NONE)));
        flingRise = fling.y - top.y;
        flingOut = top.x - fling.x;
    }
    {
        // A wall standing alone: a wall jump off its left face.
        const Int wallColumn = 100;
        auto view = room(0, {wallColumn});
        MoveSimulator sim(*view);
        sim.prepare({}, {});
        const MoveSimulator::Start start = slideOn(wallColumn);
        const Point top = highest(trace(sim, start, move(From::WALL, -1, 1, Steer::NONE)));
        wallJumpRise = start.y - top.y;
        wallJumpOut = wallColumn * TILE - top.x;
    }
    for (Int width = 1; width <= 6; ++width) {
        // A shaft `width` tiles wide: a wall jump from its right wall must
        // take the player to a slide on the left wall higher up.
        const Int leftWall = 60, rightWall = leftWall + width + 1;
        auto view = room(0, {leftWall, rightWall});
        MoveSimulator sim(*view);
        sim.prepare({}, {});
        const MoveSimulator::Start start = slideOn(rightWall);
        MoveSimulator::Result result;
        trace(sim, start, move(From::WALL, -1, 1, Steer::TOWARD), &result);
        if (result.end != MoveSimulator::End::WALL || result.y >= start.y) break;
        climbableShaft = width * TILE;
    }
}

std::string ReachTable::text() const {
    auto tiles = [](Float pixels) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f tiles (%.0f px)", pixels / TILE, pixels);
        return std::string(text);
    };
    std::string out;
    auto line = [&](const std::string& what, const std::string& figure) {
        out += "  " + what + std::string(what.size() < 38 ? 38 - what.size() : 1, ' ') + figure + "\n";
    };
    char speed[64];
    std::snprintf(speed, sizeof speed, "%.2f px a frame, a tile in %.0f frames", runSpeed, std::ceil(TILE / runSpeed));
    out += "The player's reach, measured by playing the movement code (one tile is 80 px):\n";
    line("run", speed);
    line("run-up of 14 frames", tiles(runUpDistance[2]) + "; after a landing " + tiles(runUpDistanceAfterLanding[2]));
    line("jump from standing: rise", tiles(jumpRise) + ": onto a step " +
                                         std::to_string(static_cast<Int>(jumpRise / TILE)) + " tiles high");
    line("running jump: gap at one height", tiles(runningJumpGap));
    line("the same after a landing", tiles(runningJumpGapAfterLanding));
    line("with the glide: gap at one height", tiles(glideJumpGap));
    line("with the glide: 1 tile lower", tiles(glideGapOneDown));
    line("with the glide: 2 tiles lower", tiles(glideGapTwoDown));
    line("wall jump: rise", tiles(wallJumpRise));
    line("wall jump: out from the wall", tiles(wallJumpOut));
    line("wall to wall: shaft climbed", climbableShaft > 0 ? "up to " + tiles(climbableShaft) + " wide" : "none");
    line("grapple fling: rise past the point", tiles(flingRise));
    line("grapple fling: out past the point", tiles(flingOut));
    return out;
}
