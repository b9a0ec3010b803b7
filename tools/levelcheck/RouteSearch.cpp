#include "levelcheck/RouteSearch.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <tuple>

#include "levelcheck/Newcomer.h"
#include "levelcheck/ReachTable.h"
#include "levelobjects/FourDoor.h"
#include "levelobjects/Toaster.h"
#include "levelobjects/SimonSays.h"
#include "levelobjects/Vine.h"
#include "player/Player.h"
#include "setpieces/QuestRescue.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {

using Kind = LevelView::Kind;
using Steer = MoveProgram::Steer;
using From = MoveProgram::From;

// Takeoff points along a floor lie this far apart.
constexpr Float TAKEOFF_STEP = 80;
// A takeoff point is tried only with something to reach within this many
// pixels sideways and rows up (beyond them a jump lands on its own floor).
constexpr Float INTEREST_REACH = 420;
constexpr Int INTEREST_ROWS_UP = 3;
// The runner stands this near a move's start.
constexpr Float START_SLACK = 4;
// A move from standing starts this far inside its floor's ends: the runner
// comes to a start facing the move's way by stopping a tap of the arrow
// (6.25 px) behind it, which must still be on the floor.
constexpr Float EDGE_MARGIN = 14;
// Frames the runner takes to come to rest at a move's start.
constexpr Int SETTLE_FRAMES = 12;
// Swimming speed counted for the way through water, pixels per frame.
constexpr Float SWIM_SPEED = 5;
// A pad whose hold time is shorter than this cannot hold a door open long
// enough to pass it.
constexpr Int PAD_HOLD_TO_PASS = 60;
// Frames the player stands by a creature waiting for its rescue: a touch
// picks it up once the player stands on the ground, hittable again after a
// blow.
constexpr Int RESCUE_WAIT = 45;
// A move from standing starts at least this far from the middle of a
// trampoline on its floor (80 px wide): the runner stopping there with the
// body (30 px wide) over the trampoline would be thrown. A body that only
// grazes its edge stands.
constexpr Float TRAMPOLINE_CLEAR = 50;
// An explosive block's blast: a box 240 pixels square about its middle,
// which a player's body (30 pixels wide) meets this far from the middle. A
// move from standing starts no nearer, on the ground or beside it: the
// player who stops there while the fuse burns is caught.
constexpr Float BLAST_CLEAR = 150;
// Frames a toaster holds the player before it throws: the press, the load.
constexpr Int TOASTER_FRAMES = Toaster::LOAD_FRAMES + 2;
// A move from standing starts at least this far from the middle of a
// conveyor belt on its floor (its box 90 px wide): a body (30 px wide) that
// touches the belt is pushed along and never comes to rest at the start, so
// a person steps off the belt before a jump.
constexpr Float CONVEYOR_CLEAR = 64;
// The reach within which an enemy comes to a player on its floor.
constexpr Float ENEMY_REACH = 240;
// A colour puzzle's board wakes for a player within this of it; the route
// solves it from its first pad only where that pad is nearer, by a margin
// for the height of the player's middle.
constexpr Float PUZZLE_WAKE = SimonSays::WAKE_RANGE - 40;
// The angles of a vine's rope at which the search lets go.
constexpr Float VINE_ANGLES[] = {40, 65, 90, 115, 140};
constexpr Float VINE_JUMP_SPEED = 20;

// The moves tried from standing: walks off an edge, jumps from standing and
// with two run-ups, each with a few ways of steering and the glide.
std::vector<MoveProgram> jumpsFromStanding(Int dir) {
    const Int none = -1;
    return {
        MoveProgram::make(From::GROUND, dir, 0, Steer::TOWARD, 0, Steer::TOWARD, none),
        MoveProgram::make(From::GROUND, dir, 0, Steer::NONE, 0, Steer::NONE, none),
        MoveProgram::make(From::GROUND, dir, 0, Steer::NONE, 12, Steer::TOWARD, none),
        MoveProgram::make(From::GROUND, dir, 0, Steer::NONE, 24, Steer::TOWARD, none),
        MoveProgram::make(From::GROUND, dir, 0, Steer::TOWARD, 0, Steer::TOWARD, 24),
        MoveProgram::make(From::GROUND, dir, ReachTable::RUN_UPS[1], Steer::TOWARD, 0, Steer::TOWARD, none),
        MoveProgram::make(From::GROUND, dir, ReachTable::RUN_UPS[1], Steer::NONE, 0, Steer::NONE, none),
        MoveProgram::make(From::GROUND, dir, ReachTable::RUN_UPS[2], Steer::TOWARD, 0, Steer::TOWARD, none),
        MoveProgram::make(From::GROUND, dir, ReachTable::RUN_UPS[2], Steer::NONE, 0, Steer::NONE, none),
        MoveProgram::make(From::GROUND, dir, ReachTable::RUN_UPS[2], Steer::TOWARD, 16, Steer::NONE, none),
        MoveProgram::make(From::GROUND, dir, ReachTable::RUN_UPS[2], Steer::TOWARD, 0, Steer::TOWARD, 26),
    };
}

std::vector<MoveProgram> walksOff(Int dir) {
    return {
        MoveProgram::make(From::GROUND, dir, MoveProgram::WALK_OFF, Steer::TOWARD, 0, Steer::TOWARD, -1),
        MoveProgram::make(From::GROUND, dir, MoveProgram::WALK_OFF, Steer::TOWARD, 1, Steer::NONE, -1),
        MoveProgram::make(From::GROUND, dir, MoveProgram::WALK_OFF, Steer::TOWARD, 1, Steer::AWAY, -1),
        MoveProgram::make(From::GROUND, dir, MoveProgram::WALK_OFF, Steer::TOWARD, 0, Steer::TOWARD, 8),
    };
}

// From a wall slide, `dir` away from the wall.
std::vector<MoveProgram> jumpsFromWall(Int dir) {
    return {
        MoveProgram::make(From::WALL, dir, 1, Steer::TOWARD, 0, Steer::TOWARD, -1),
        MoveProgram::make(From::WALL, dir, 1, Steer::TOWARD, 20, Steer::NONE, -1),
        MoveProgram::make(From::WALL, dir, 1, Steer::TOWARD, 20, Steer::AWAY, -1),
        MoveProgram::make(From::WALL, dir, 1, Steer::TOWARD, 0, Steer::TOWARD, 22),
        MoveProgram::make(From::WALL, dir, 12, Steer::TOWARD, 0, Steer::TOWARD, -1),
        MoveProgram::make(From::WALL, dir, MoveProgram::WALK_OFF, Steer::TOWARD, 0, Steer::TOWARD, -1),
        MoveProgram::make(From::WALL, dir, MoveProgram::HOLD_ON, Steer::AWAY, 0, Steer::AWAY, -1),
    };
}

std::vector<MoveProgram> swimsOut(Int dir) {
    return {
        MoveProgram::make(From::WATER, dir, 0, Steer::TOWARD, 0, Steer::TOWARD, -1),
        MoveProgram::make(From::WATER, dir, 0, Steer::TOWARD, 12, Steer::NONE, -1),
        MoveProgram::make(From::WATER, dir, 0, Steer::TOWARD, 0, Steer::TOWARD, 25),
    };
}

// Thrown straight up by a toaster: the arrows the move's way at once, only
// after rising a while (onto a ledge over the toaster's side), or none.
std::vector<MoveProgram> toasts(Int dir) {
    return {
        MoveProgram::make(From::TOASTER, dir, 0, Steer::TOWARD, 0, Steer::TOWARD, -1),
        MoveProgram::make(From::TOASTER, dir, 0, Steer::NONE, 16, Steer::TOWARD, -1),
        MoveProgram::make(From::TOASTER, dir, 0, Steer::NONE, 28, Steer::TOWARD, -1),
        MoveProgram::make(From::TOASTER, dir, 0, Steer::NONE, 0, Steer::NONE, -1),
        MoveProgram::make(From::TOASTER, dir, 0, Steer::TOWARD, 0, Steer::TOWARD, 30),
    };
}

std::vector<MoveProgram> flings(Int dir) {
    return {
        MoveProgram::make(From::FLUNG, dir, 0, Steer::TOWARD, 0, Steer::TOWARD, -1),
        MoveProgram::make(From::FLUNG, dir, 0, Steer::NONE, 0, Steer::NONE, -1),
        MoveProgram::make(From::FLUNG, dir, 0, Steer::AWAY, 0, Steer::AWAY, -1),
        MoveProgram::make(From::FLUNG, dir, 0, Steer::TOWARD, 0, Steer::TOWARD, 22),
    };
}

Float walkFrames(Float from, Float to) { return std::abs(to - from) / Player().runSpeed; }

std::string cellText(Int column, Int row) { return std::to_string(column) + "," + std::to_string(row); }

}  // namespace

RouteSearch::RouteSearch(const LevelView& view) : view(view), sim(view) {}

// ---------------------------------------------------------------- the world

void RouteSearch::rebuild() {
    // The moves found stay good while nothing opens or shows.
    if (builtFor && builtFor->first == opened && builtFor->second == shown) return;
    // Objects shown anew may stand in the way of any move tried before.
    if (builtFor && builtFor->second != shown) records.clear();
    builtFor = std::make_pair(opened, shown);
    sim.prepare(opened, shown);
    world = -1;
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        if (worlds[i].first == opened) world = static_cast<Int>(i);
    }
    if (world < 0) {
        worlds.emplace_back(opened, Map::map);
        world = static_cast<Int>(worlds.size()) - 1;
    }
    nodes.clear();
    nodeIndex.clear();
    expanded.clear();
    buildSurfaces();
    buildWater();
}

void RouteSearch::buildSurfaces() {
    surfaces.clear();
    auto hazard = [&](Int c, Int r) {
        if (Map::deadlyTile(c, r)) return true;
        for (Int spike : view.thingsOf(Kind::SPIKE)) {
            const auto& thing = view.things[static_cast<std::size_t>(spike)];
            const bool armed = (thing.startsVisible || shown.count(spike)) && !opened.count(spike);
            if (armed && thing.column == c && thing.row == r) return true;
        }
        return false;
    };
    auto standable = [&](Int c, Int r) {
        return Map::tileOnMap(c, r) && !Map::solid(c, r) && !Map::waterTile(c, r) && Map::solid(c, r + 1) &&
               !hazard(c, r);
    };
    for (Int r = 0; r < view.rows; ++r) {
        for (Int c = 0; c < view.columns;) {
            if (!standable(c, r)) {
                ++c;
                continue;
            }
            Int end = c;
            while (end + 1 < view.columns && standable(end + 1, r)) ++end;
            Surface s;
            s.row = r;
            // The body stands against a wall, or overhangs an edge by all but
            // the last pixel its side probe needs.
            s.x0 = c * 80.0 + (Map::solid(c - 1, r) ? 16 : -14);
            s.x1 = (end + 1) * 80.0 + (Map::solid(end + 1, r) ? -16 : 14);
            s.feet = r * 80.0 + 79;
            surfaces.push_back(s);
            c = end + 1;
        }
    }
    for (Int p : view.thingsOf(Kind::PLATFORM)) {
        if (!view.things[static_cast<std::size_t>(p)].startsVisible && !shown.count(p)) continue;
        Float x = 0, feet = 0, half = 0;
        if (!sim.platformTop(p, x, feet, half) || half <= 0) continue;
        Surface s;
        s.row = Map::yToRow(feet);
        s.x0 = x - half + 1;
        s.x1 = x + half - 1;
        s.feet = feet;
        s.platform = p;
        surfaces.push_back(s);
    }
}

void RouteSearch::buildWater() {
    waterBody.assign(static_cast<std::size_t>(view.columns * view.rows), -1);
    Int bodies = 0;
    for (Int r = 0; r < view.rows; ++r) {
        for (Int c = 0; c < view.columns; ++c) {
            const auto cell = static_cast<std::size_t>(Map::getCell(c, r));
            if (!Map::waterTile(c, r) || waterBody[cell] >= 0) continue;
            std::vector<std::pair<Int, Int>> open{{c, r}};
            waterBody[cell] = bodies;
            while (!open.empty()) {
                auto [oc, orow] = open.back();
                open.pop_back();
                for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const Int nc = oc + dc, nr = orow + dr;
                    if (!Map::tileOnMap(nc, nr) || !Map::waterTile(nc, nr)) continue;
                    const auto next = static_cast<std::size_t>(Map::getCell(nc, nr));
                    if (waterBody[next] >= 0) continue;
                    waterBody[next] = bodies;
                    open.push_back({nc, nr});
                }
            }
            ++bodies;
        }
    }
}

Int RouteSearch::nodeFor(NodeType type, Int id, Int extra, Int facing, Int state) {
    const auto key = std::make_tuple(static_cast<Int>(type), id, extra, facing, state);
    auto it = nodeIndex.find(key);
    if (it != nodeIndex.end()) return it->second;
    Node node;
    node.type = type;
    node.id = id;
    node.extra = extra;
    node.facing = facing;
    node.state = state;
    nodes.push_back(node);
    const Int index = static_cast<Int>(nodes.size()) - 1;
    nodeIndex[key] = index;
    return index;
}

Int RouteSearch::surfaceAt(Float x, Float feet, Int platform) const {
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        const Surface& s = surfaces[i];
        if (s.platform != platform) continue;
        if (platform < 0 && s.row != Map::yToRow(feet)) continue;
        if (x >= s.x0 - 2 && x <= s.x1 + 2) return static_cast<Int>(i);
    }
    return -1;
}

Int RouteSearch::startNode() const {
    auto entrances = view.thingsOf(Kind::ENTRANCE);
    if (entrances.empty()) return -1;
    const auto& entrance = view.things[static_cast<std::size_t>(entrances.front())];
    const Float x = entrance.x();
    // The player drops from the well to the first floor below it.
    for (Int r = Map::yToRow(entrance.y() + std::floor(entrance.number("Y offset", 0))); r < view.rows; ++r) {
        const Int s = surfaceAt(x, r * 80.0 + 79, -1);
        if (s >= 0) return s;
        if (Map::solid(Map::xToColumn(x), r)) break;
    }
    return -1;
}

// ---------------------------------------------------------------- the moves

bool RouteSearch::interesting(const Surface& surface, Float x, Int dir) const {
    const Float far = x + dir * INTEREST_REACH;
    if ((dir > 0 && far >= surface.x1) || (dir < 0 && far <= surface.x0)) return true;
    const Int c0 = Map::xToColumn(std::max(0.0, std::min(x, far))), c1 = Map::xToColumn(std::max(x, far));
    const Int r0 = std::max(0, surface.row - INTEREST_ROWS_UP);
    for (Int r = r0; r <= surface.row; ++r) {
        for (Int c = c0; c <= c1 && c < view.columns; ++c) {
            // Another floor, a wall to slide on, water.
            if (r < surface.row && (Map::solid(c, r) || Map::solid(c, r + 1))) return true;
            if (Map::waterTile(c, r)) return true;
        }
    }
    for (std::size_t i = 0; i < view.things.size(); ++i) {
        const auto& thing = view.things[i];
        switch (thing.kind) {
            case Kind::PLATFORM:
            case Kind::MOVING_PLATFORM:
            case Kind::GRAPPLE:
            case Kind::TRAMPOLINE:
            case Kind::ZIP_LINE:
            case Kind::VINE:
                if ((thing.x() - x) * dir >= -200 && std::abs(thing.x() - x) <= INTEREST_REACH + 200) return true;
                break;
            default: break;
        }
    }
    return false;
}

const std::vector<RouteSearch::Edge>& RouteSearch::edgesOf(Int node) {
    auto it = expanded.find(node);
    if (it != expanded.end()) return it->second;
    std::vector<Trial> trials;
    switch (nodes[static_cast<std::size_t>(node)].type) {
        case NodeType::SURFACE: expandSurface(node, trials); break;
        case NodeType::MOVER: expandMover(node, trials); break;
        case NodeType::WALL: expandWall(node, trials); break;
        case NodeType::WATER: expandWater(node, trials); break;
        case NodeType::VINE: expandVine(node, trials); break;
    }
    std::vector<Edge> edges;
    playTrials(node, trials, edges);
    return expanded[node] = std::move(edges);
}

Int RouteSearch::outcomeNode(const MoveSimulator::Result& result) {
    switch (result.end) {
        case MoveSimulator::End::LANDED: return landingNode(result);
        case MoveSimulator::End::WALL:
            return nodeFor(NodeType::WALL, Map::xToColumn(result.x), Map::yToRow(result.y), result.facing);
        case MoveSimulator::End::WATER: {
            const Int c = Map::xToColumn(result.x), r = Map::yToRow(result.y);
            const Int body = Map::tileOnMap(c, r) ? waterBody[static_cast<std::size_t>(Map::getCell(c, r))] : -1;
            return body >= 0 ? nodeFor(NodeType::WATER, body) : -1;
        }
        case MoveSimulator::End::VINE: return nodeFor(NodeType::VINE, result.thing);
        case MoveSimulator::End::GOAL: return GOAL;
        default: return -1;
    }
}

RouteSearch::PlaceKey RouteSearch::placeKey(Int node) const {
    const Node& n = nodes[static_cast<std::size_t>(node)];
    switch (n.type) {
        case NodeType::SURFACE: {
            const Surface& s = surfaces[static_cast<std::size_t>(n.id)];
            return {0, s.row, toInt(s.x0), toInt(s.x1), s.platform, n.state};
        }
        case NodeType::WALL: return {1, n.id, n.extra, 0, 0, n.facing};
        case NodeType::WATER: {
            // A pool by its first cell and its size.
            Int first = -1, size = 0;
            for (std::size_t i = 0; i < waterBody.size(); ++i) {
                if (waterBody[i] != n.id) continue;
                if (first < 0) first = static_cast<Int>(i);
                ++size;
            }
            return {2, first, size, 0, 0, 0};
        }
        case NodeType::VINE: return {3, n.id, 0, 0, 0, 0};
        case NodeType::MOVER: return {4, n.id, 0, 0, 0, n.state};
    }
    return {};
}

bool RouteSearch::stale(const Record& record) const {
    if (record.world == world) return false;
    const auto& then = worlds[static_cast<std::size_t>(record.world)];
    const auto& now = worlds[static_cast<std::size_t>(world)];
    for (Int cell : record.touched) {
        const auto i = static_cast<std::size_t>(cell);
        if (i < then.second.size() && i < now.second.size() &&
            Map::getTile(then.second[i]) != Map::getTile(now.second[i]))
            return true;
    }
    // Spikes switched off or on are no tiles.
    for (Int spike : view.thingsOf(Kind::SPIKE)) {
        if (then.first.count(spike) == now.first.count(spike)) continue;
        const auto& thing = view.things[static_cast<std::size_t>(spike)];
        const Int cell = Map::getCell(thing.column, thing.row);
        if (std::binary_search(record.touched.begin(), record.touched.end(), cell)) return true;
    }
    return false;
}

void RouteSearch::run(Record& record) {
    ++moves;
    record.result = sim.run(record.trial.start, record.trial.program);
    record.touched = record.result.touched;
    record.neighbours.clear();
    record.world = world;
}

void RouteSearch::playTrials(Int node, const std::vector<Trial>& trials, std::vector<Edge>& edges) {
    auto& kept = records[placeKey(node)];
    if (kept.empty()) {
        for (const Trial& trial : trials) {
            Record record;
            record.trial = trial;
            run(record);
            kept.push_back(std::move(record));
        }
    } else {
        for (Record& record : kept) {
            if (stale(record)) run(record);
        }
    }
    // Grapples from the points the moves passed in reach: the same move with
    // the activate key pressed there, and each way of steering after.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].trial.program.grappleAfter >= 0) continue;
        for (const auto& chance : kept[i].result.grapples) {
            for (Steer after : {Steer::TOWARD, Steer::NONE, Steer::AWAY}) {
                Trial trial = kept[i].trial;
                trial.program.grappleAfter = chance.airFrame + 1;
                trial.program.flung = after;
                const bool known = std::any_of(kept.begin(), kept.end(), [&](const Record& r) {
                    return r.trial.start.x == trial.start.x && r.trial.start.y == trial.start.y &&
                           r.trial.program.grappleAfter == trial.program.grappleAfter &&
                           r.trial.program.flung == trial.program.flung && r.trial.program.runUp == trial.program.runUp &&
                           r.trial.program.dir == trial.program.dir && r.trial.program.early == trial.program.early &&
                           r.trial.program.late == trial.program.late &&
                           r.trial.program.steerAfter == trial.program.steerAfter &&
                           r.trial.program.glideAfter == trial.program.glideAfter;
                });
                if (known) continue;
                Record record;
                record.trial = trial;
                run(record);
                kept.push_back(std::move(record));
            }
        }
    }

    const Node here = nodes[static_cast<std::size_t>(node)];
    for (Record& record : kept) {
        const Int to = outcomeNode(record.result);
        // Back on the ground it started from (in whichever state) a move
        // gains nothing.
        if (to == -1) continue;
        if (to != GOAL) {
            const Node& there = nodes[static_cast<std::size_t>(to)];
            if (there.type == here.type && there.id == here.id) continue;
            // A vine's rope catches only where it swings at the time: the
            // runner times a jump onto it from standing, not from a wall
            // slide or a swim, where it cannot wait.
            if (there.type == NodeType::VINE &&
                (record.trial.start.from == From::WALL || record.trial.start.from == From::WATER))
                continue;
        }
        // A move from standing counts only when it ends the same way from a
        // few pixels either side of its start: where the runner stops is
        // that near.
        if (record.trial.start.from == From::GROUND) {
            if (record.neighbours.empty()) {
                for (Float slack : {-START_SLACK, START_SLACK}) {
                    MoveSimulator::Start near = record.trial.start;
                    near.x += slack;
                    ++moves;
                    record.neighbours.push_back(sim.run(near, record.trial.program));
                    const auto& more = record.neighbours.back().touched;
                    record.touched.insert(record.touched.end(), more.begin(), more.end());
                }
                std::sort(record.touched.begin(), record.touched.end());
                record.touched.erase(std::unique(record.touched.begin(), record.touched.end()), record.touched.end());
            }
            bool steady = true;
            for (const auto& near : record.neighbours) steady = steady && outcomeNode(near) == to;
            if (!steady) continue;
        }
        Edge edge;
        edge.from = node;
        edge.to = to == GOAL ? -1 : to;
        edge.goal = to == GOAL;
        edge.start = record.trial.start;
        edge.program = record.trial.program;
        edge.result = record.result;
        edge.angle = record.trial.angle;
        edge.stop = record.trial.stop;
        if (edge.to >= 0 && nodes[static_cast<std::size_t>(edge.to)].type == NodeType::WALL) {
            Node& wall = nodes[static_cast<std::size_t>(edge.to)];
            if (wall.y == 0) {
                wall.x = record.result.x;
                wall.y = record.result.y;
                wall.vy = record.result.vy;
                wall.leapGrace = record.result.leapGrace;
            }
        }
        edges.push_back(edge);
    }
}

Int RouteSearch::landingNode(const MoveSimulator::Result& result) {
    // A landing from a jump or a fall leaves the player in STATE_JUMPING;
    // the end of a glide, a slide or a swim in STATE_IDLE.
    const Int state = result.state == Sprites::STATE_JUMPING ? Sprites::STATE_JUMPING : Sprites::STATE_IDLE;
    if (result.platform >= 0 && result.stop >= 0) return nodeFor(NodeType::MOVER, result.platform, 0, 0, state);
    const Int s = surfaceAt(result.x, result.y, result.platform);
    return s >= 0 ? nodeFor(NodeType::SURFACE, s, 0, 0, state) : -1;
}

bool RouteSearch::nearThingOnFloor(LevelView::Kind kind, Float clear, const Surface& surface, Float x) const {
    if (surface.platform >= 0) return false;
    for (Int t : view.thingsOf(kind)) {
        const auto& thing = view.things[static_cast<std::size_t>(t)];
        if (thing.row == surface.row && std::abs(thing.x() - x) < clear) return true;
    }
    return false;
}

bool RouteSearch::nearTrampoline(const Surface& surface, Float x) const {
    return nearThingOnFloor(Kind::TRAMPOLINE, TRAMPOLINE_CLEAR, surface, x);
}

bool RouteSearch::nearExplosive(const Surface& surface, Float x) const {
    for (Int b : view.thingsOf(Kind::EXPLOSIVE_BLOCK)) {
        const auto& thing = view.things[static_cast<std::size_t>(b)];
        if (!thing.startsVisible && !shown.count(b)) continue;
        // The block's middle against the middle of the standing body.
        const Float middle = thing.row * 80.0 + 40;
        if (std::abs(thing.x() - x) < BLAST_CLEAR && std::abs(middle - (surface.feet - 40)) < BLAST_CLEAR) return true;
    }
    return false;
}

bool RouteSearch::onConveyor(const Surface& surface, Float x) const {
    return nearThingOnFloor(Kind::CONVEYOR, CONVEYOR_CLEAR, surface, x);
}

void RouteSearch::expandSurface(Int node, std::vector<Trial>& trials) {
    const Node here = nodes[static_cast<std::size_t>(node)];
    const Surface surface = surfaces[static_cast<std::size_t>(here.id)];
    const auto& reach = ReachTable::measured();
    for (Int dir : {1, -1}) {
        std::vector<Float> takeoffs{surface.x0, surface.x1};
        for (Float x = surface.x0 + TAKEOFF_STEP; x < surface.x1 - TAKEOFF_STEP / 2; x += TAKEOFF_STEP) {
            if (interesting(surface, x, dir)) takeoffs.push_back(x);
        }
        for (const auto& move : jumpsFromStanding(dir)) {
            Float runUp = 0;
            for (std::size_t i = 0; i < std::size(ReachTable::RUN_UPS); ++i) {
                if (ReachTable::RUN_UPS[i] == move.runUp) runUp = reach.runUp(i, here.state);
            }
            for (Float takeoff : takeoffs) {
                MoveSimulator::Start start;
                start.x = takeoff - dir * runUp;
                if (start.x < surface.x0 || start.x > surface.x1) continue;
                if (surface.x1 - surface.x0 > 2 * EDGE_MARGIN)
                    start.x = std::clamp(start.x, surface.x0 + EDGE_MARGIN, surface.x1 - EDGE_MARGIN);
                if (nearTrampoline(surface, start.x) || nearExplosive(surface, start.x) ||
                    onConveyor(surface, start.x))
                    continue;
                start.y = surface.feet;
                start.facing = dir;
                start.state = here.state;
                trials.push_back({start, move});
            }
        }
        // Walks off the edge ahead start a little before it.
        MoveSimulator::Start start;
        start.x = dir > 0 ? std::max(surface.x0, surface.x1 - 24) : std::min(surface.x1, surface.x0 + 24);
        start.y = surface.feet;
        start.facing = dir;
        start.state = here.state;
        if (onConveyor(surface, start.x)) continue;
        for (const auto& move : walksOff(dir)) trials.push_back({start, move});
    }
    // A toaster standing on this floor: pressed into it from standing, the
    // player is thrown straight up from its middle.
    if (surface.platform >= 0) return;
    for (Int t : view.thingsOf(Kind::TOASTER)) {
        const auto& thing = view.things[static_cast<std::size_t>(t)];
        if (thing.row != surface.row || thing.x() < surface.x0 || thing.x() > surface.x1) continue;
        for (Int dir : {1, -1}) {
            MoveSimulator::Start start;
            start.from = From::TOASTER;
            start.x = thing.x();
            start.y = surface.feet;
            start.vy = Toaster::LAUNCH_SPEED;
            start.facing = dir;
            for (const auto& move : toasts(dir)) trials.push_back({start, move, 0, t});
        }
    }
}

void RouteSearch::expandMover(Int node, std::vector<Trial>& trials) {
    const Int mover = nodes[static_cast<std::size_t>(node)].id;
    const Int state = nodes[static_cast<std::size_t>(node)].state;
    for (Int stop = 0; stop < MoveSimulator::MOVER_STOPS; ++stop) {
        for (Int dir : {1, -1}) {
            MoveSimulator::Start start;
            start.x = sim.moverStopX(mover, stop);
            start.y = sim.moverStopFeet(mover, stop);
            start.facing = dir;
            start.state = state;
            for (const auto& move : jumpsFromStanding(dir)) {
                if (move.runUp == 0) trials.push_back({start, move, 0, stop});
            }
        }
    }
}

void RouteSearch::expandWall(Int node, std::vector<Trial>& trials) {
    const Node wall = nodes[static_cast<std::size_t>(node)];
    MoveSimulator::Start start;
    start.from = From::WALL;
    start.x = wall.x;
    start.y = wall.y;
    start.vy = wall.vy;
    start.leapGrace = wall.leapGrace;
    // The slide faces away from the wall; the start asks for the way to it.
    start.facing = -wall.facing;
    for (const auto& move : jumpsFromWall(wall.facing)) trials.push_back({start, move});
}

void RouteSearch::expandWater(Int node, std::vector<Trial>& trials) {
    const Int body = nodes[static_cast<std::size_t>(node)].id;
    for (Int r = 0; r < view.rows; ++r) {
        for (Int c = 0; c < view.columns; ++c) {
            if (waterBody[static_cast<std::size_t>(Map::getCell(c, r))] != body) continue;
            // A way out: water with air above it.
            if (r == 0 || Map::waterTile(c, r - 1) || Map::solid(c, r - 1)) continue;
            MoveSimulator::Start start;
            start.from = From::WATER;
            start.x = c * 80.0 + 40;
            start.y = r * 80.0 + 40;
            for (Int dir : {1, -1}) {
                start.facing = dir;
                for (const auto& move : swimsOut(dir)) trials.push_back({start, move});
            }
        }
    }
}

void RouteSearch::expandVine(Int node, std::vector<Trial>& trials) {
    const auto& vine = view.things[static_cast<std::size_t>(nodes[static_cast<std::size_t>(node)].id)];
    for (Float degrees : VINE_ANGLES) {
        const Float angle = Utils::degreesToRadians(degrees);
        for (Int dir : {1, -1}) {
            MoveSimulator::Start start;
            start.from = From::FLUNG;
            start.x = vine.x() + std::cos(angle) * Vine::REST_LENGTH;
            start.y = vine.y() + std::sin(angle) * Vine::REST_LENGTH + Player().height / 2;
            const Float jump = dir > 0 ? Utils::DEGREES_315 : Utils::DEGREES_225;
            start.vx = std::cos(jump) * VINE_JUMP_SPEED;
            start.vy = std::sin(jump) * VINE_JUMP_SPEED;
            start.facing = dir;
            start.vine = nodes[static_cast<std::size_t>(node)].id;
            for (const auto& move : flings(dir)) trials.push_back({start, move, angle});
        }
    }
}

// ---------------------------------------------------------------- searching

std::optional<RouteSearch::Path> RouteSearch::search(Int from, Float x,
                                                     const std::function<std::optional<Float>(Int)>& target,
                                                     bool goalEdges) {
    struct Visit {
        Float cost = 0;
        Float x = 0;
        Int via = -1;  // the edge index into `used`
        bool done = false;
    };
    std::map<Int, Visit> visits;
    std::vector<Edge> used;
    using Entry = std::pair<Float, Int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    visits[from] = {0, x, -1, false};
    open.push({0, from});
    std::optional<Path> best;
    Float bestCost = 0;

    auto pathTo = [&](Int node) {
        Path path;
        for (Int n = node; visits[n].via >= 0;) {
            const Edge& e = used[static_cast<std::size_t>(visits[n].via)];
            path.edges.insert(path.edges.begin(), e);
            n = e.from;
        }
        return path;
    };

    while (!open.empty()) {
        const auto [cost, node] = open.top();
        open.pop();
        Visit& visit = visits[node];
        if (visit.done || cost > visit.cost) continue;
        visit.done = true;
        if (best && cost >= bestCost) break;
        if (auto spot = target(node)) {
            const Float total = cost + walkFrames(visit.x, *spot);
            if (!best || total < bestCost) {
                best = pathTo(node);
                best->node = node;
                best->x = *spot;
                best->frames = static_cast<Int>(total);
                bestCost = total;
            }
            continue;
        }
        const Node here = nodes[static_cast<std::size_t>(node)];
        const Float arrival = visit.x;
        for (const Edge& edge : edgesOf(node)) {
            Float step = edge.result.frames;
            if (here.type == NodeType::SURFACE || here.type == NodeType::MOVER)
                step += walkFrames(arrival, edge.start.x) + SETTLE_FRAMES;
            if (edge.start.from == From::TOASTER) step += TOASTER_FRAMES;
            if (here.type == NodeType::WATER)
                step += Utils::distanceBetweenPoints(arrival, 0, edge.start.x, 0) / SWIM_SPEED;
            const Float next = cost + step;
            if (edge.goal) {
                if (goalEdges && (!best || next < bestCost)) {
                    used.push_back(edge);
                    best = pathTo(node);
                    best->edges.push_back(edge);
                    best->node = node;
                    best->x = edge.result.x;
                    best->frames = static_cast<Int>(next);
                    best->viaGoalEdge = true;
                    bestCost = next;
                }
                continue;
            }
            auto found = visits.find(edge.to);
            if (found != visits.end() && (found->second.done || found->second.cost <= next)) continue;
            used.push_back(edge);
            visits[edge.to] = {next, edge.result.x, static_cast<Int>(used.size()) - 1, false};
            open.push({next, edge.to});
        }
    }
    return best;
}

std::set<Int> RouteSearch::reachable(Int from) {
    std::set<Int> seen{from};
    std::vector<Int> open{from};
    while (!open.empty()) {
        const Int node = open.back();
        open.pop_back();
        for (const Edge& edge : edgesOf(node)) {
            if (edge.to >= 0 && seen.insert(edge.to).second) open.push_back(edge.to);
        }
    }
    return seen;
}

// ---------------------------------------------------------------- spots

std::optional<Float> RouteSearch::goalSpot(Int node) const {
    const Node& n = nodes[static_cast<std::size_t>(node)];
    if (n.type != NodeType::SURFACE) return std::nullopt;
    const Surface& s = surfaces[static_cast<std::size_t>(n.id)];
    for (std::size_t i = 0; i < view.things.size(); ++i) {
        const auto& thing = view.things[i];
        Float x = thing.x();
        if (thing.kind == Kind::RUBY_EXIT) {
            if (!thing.startsVisible && !shown.count(static_cast<Int>(i))) continue;
            x += thing.number("X offset", 0);
        } else if (thing.kind != Kind::EXIT) {
            continue;
        }
        if (s.platform >= 0 || s.row != thing.row) continue;
        // The flag's box is 90 pixels wide, the player's 30.
        if (x >= s.x0 - 55 && x <= s.x1 + 55) return std::clamp(x, s.x0, s.x1);
    }
    return std::nullopt;
}

bool RouteSearch::isTrigger(Int index) const {
    const auto& thing = view.things[static_cast<std::size_t>(index)];
    const bool visible = thing.startsVisible || shown.count(index);
    switch (thing.kind) {
        case Kind::LEVER:
        case Kind::CONSOLE: return visible;
        // A pad held only while stood on: worth standing on where it holds
        // a door open long enough to pass, or where it is the light that
        // brings a four-light block's count to four.
        case Kind::PAD: return visible && (thing.number("hold timer", 0) >= PAD_HOLD_TO_PASS || opensABlock(index));
        case Kind::SMASHABLE:
        case Kind::BREAK_BLOCK: return visible && !opened.count(index);
        case Kind::ENEMY: return visible && !thing.links.empty();
        case Kind::HOOP:
        case Kind::CHEST: return visible && !opened.count(index) && (!thing.links.empty() || lightOfShutBlock(index));
        case Kind::COLOUR_PUZZLE: return !opened.count(index) && !padsOf(index).empty();
        default: return false;
    }
}

std::vector<Int> RouteSearch::padsOf(Int puzzle) const {
    std::vector<Int> pads;
    for (Int link : view.things[static_cast<std::size_t>(puzzle)].links) {
        if (view.things[static_cast<std::size_t>(link)].kind == Kind::COLOUR_PAD) pads.push_back(link);
    }
    return pads;
}

std::optional<Float> RouteSearch::triggerSpot(Int trigger, Int node) const {
    const Node& n = nodes[static_cast<std::size_t>(node)];
    const auto& thing = view.things[static_cast<std::size_t>(trigger)];
    if (thing.kind == Kind::HOOP) {
        if (n.type != NodeType::WATER) return std::nullopt;
        const auto cell = static_cast<std::size_t>(Map::getCell(thing.column, thing.row));
        if (waterBody[cell] == n.id) return thing.x();
        return std::nullopt;
    }
    if (n.type != NodeType::SURFACE) return std::nullopt;
    const Surface& s = surfaces[static_cast<std::size_t>(n.id)];
    if (thing.kind == Kind::COLOUR_PUZZLE) {
        // Solved by stepping on its pads: all of them on this ground, the
        // board near enough to wake as the player comes to the first.
        const auto pads = padsOf(trigger);
        if (s.platform >= 0) return std::nullopt;
        for (Int pad : pads) {
            const auto& p = view.things[static_cast<std::size_t>(pad)];
            if (p.row != s.row || p.x() < s.x0 || p.x() > s.x1) return std::nullopt;
        }
        const auto& first = view.things[static_cast<std::size_t>(pads.front())];
        const Float dx = first.x() - thing.x(), dy = (s.feet - 50) - (thing.y() - 40);
        if (std::hypot(dx, dy) >= PUZZLE_WAKE) return std::nullopt;
        return first.x();
    }
    if (s.platform >= 0 || s.row != thing.row) return std::nullopt;
    switch (thing.kind) {
        case Kind::LEVER:
        case Kind::PAD:
        case Kind::CONSOLE:
        case Kind::CHEST:
            if (thing.x() >= s.x0 && thing.x() <= s.x1) return thing.x();
            return std::nullopt;
        case Kind::SMASHABLE:
        case Kind::BREAK_BLOCK: {
            // Struck from the floor beside it.
            const Float left = thing.column * 80.0, right = left + 80;
            if (s.x1 <= left && s.x1 >= left - 24) return s.x1;
            if (s.x0 >= right && s.x0 <= right + 24) return s.x0;
            return std::nullopt;
        }
        case Kind::ENEMY:
            if (thing.x() >= s.x0 - ENEMY_REACH && thing.x() <= s.x1 + ENEMY_REACH)
                return std::clamp(thing.x(), s.x0, s.x1);
            return std::nullopt;
        default: return std::nullopt;
    }
}

std::vector<RunnerNotes::Hint> RouteSearch::waitingRescues() const {
    std::vector<RunnerNotes::Hint> found;
    for (const auto& thing : view.things) {
        if (!std::dynamic_pointer_cast<QuestRescue>(Sprites::getGameObjectByType(thing.type, false))) continue;
        // Waiting when the notes' story holds its condition (the runner's
        // save holds the notes' quest values).
        const auto variable = thing.properties.find("Condition Variable");
        if (variable == thing.properties.end()) continue;
        const Int wanted = toInt(thing.number("Condition Value", -1));
        const bool waits = std::any_of(view.notes.quests.begin(), view.notes.quests.end(), [&](const auto& quest) {
            return quest.first == variable->second && quest.second == wanted;
        });
        if (!waits) continue;
        RunnerNotes::Hint hint;
        hint.column = thing.column;
        hint.row = thing.row;
        hint.waitFrames = RESCUE_WAIT;
        found.push_back(hint);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.column < b.column; });
    return found;
}

std::optional<Float> RouteSearch::hintSpot(const RunnerNotes::Hint& hint, Int node) const {
    const Node& n = nodes[static_cast<std::size_t>(node)];
    if (n.type != NodeType::SURFACE) return std::nullopt;
    const Surface& s = surfaces[static_cast<std::size_t>(n.id)];
    if (s.row != hint.row) return std::nullopt;
    const Float left = hint.column * 80.0, right = left + 80;
    if (s.x1 < left || s.x0 > right) return std::nullopt;
    return std::clamp(left + 40, s.x0, s.x1);
}

void RouteSearch::fire(Int trigger, std::set<Int>& openedSet, std::set<Int>& shownSet) const {
    std::set<Int> visited;
    std::function<void(Int)> reach;
    // What a linkage trigger does to the thing it reaches: a door opens, a
    // spike retracts, a lever or a smashable switch passes it on (without
    // turning or breaking), a hidden thing shows.
    auto hit = [&](Int link) {
        const auto& thing = view.things[static_cast<std::size_t>(link)];
        const bool visible = thing.startsVisible || shownSet.count(link);
        switch (thing.kind) {
            case Kind::DOOR:
                openedSet.insert(link);
                reach(link);
                break;
            case Kind::SPIKE:
                if (visible) openedSet.insert(link);
                else shownSet.insert(link);
                break;
            case Kind::LEVER:
            case Kind::SMASHABLE:
                if (visible) reach(link);
                else shownSet.insert(link);
                break;
            default:
                if (!visible) shownSet.insert(link);
                break;
        }
    };
    reach = [&](Int source) {
        if (!visited.insert(source).second) return;
        for (Int link : view.things[static_cast<std::size_t>(source)].links) hit(link);
    };
    const auto& thing = view.things[static_cast<std::size_t>(trigger)];
    // A block struck open, a switch smashed, a lever turned on, a hoop swum
    // through, a chest opened (each a light of a four-light block for good),
    // a puzzle solved (its board frees its cell).
    if (thing.kind == Kind::BREAK_BLOCK || thing.kind == Kind::SMASHABLE || thing.kind == Kind::LEVER ||
        thing.kind == Kind::HOOP || thing.kind == Kind::CHEST || thing.kind == Kind::COLOUR_PUZZLE)
        openedSet.insert(trigger);
    if (thing.kind == Kind::CONSOLE) {
        // The bee the console hands over flies to every bumper, which shows
        // its on frame.
        for (Int bumper : view.thingsOf(Kind::BUMPER)) {
            openedSet.insert(bumper);
            reach(bumper);
        }
    }
    if (thing.kind == Kind::COLOUR_PUZZLE) {
        // The board solved fires its links but its pads.
        visited.insert(trigger);
        for (Int link : thing.links) {
            if (view.things[static_cast<std::size_t>(link)].kind == Kind::COLOUR_PAD) continue;
            const auto& target = view.things[static_cast<std::size_t>(link)];
            if (target.kind == Kind::DOOR) {
                openedSet.insert(link);
                reach(link);
            } else if (!(target.startsVisible || shownSet.count(link))) {
                shownSet.insert(link);
            } else if (target.kind == Kind::LEVER || target.kind == Kind::SMASHABLE) {
                reach(link);
            }
        }
    } else {
        reach(trigger);
    }
    // The pads held down now: the one the player stands on, and each a
    // death block came to rest on (whose support this opened), for good.
    std::set<Int> pressed;
    if (thing.kind == Kind::PAD) pressed.insert(trigger);
    for (Int block : view.thingsOf(Kind::DEATH_BLOCK)) {
        const auto& dropped = view.things[static_cast<std::size_t>(block)];
        const Int rest = view.deathBlockRest(block, openedSet);
        if (rest <= dropped.row) continue;
        for (Int pad : view.thingsOf(Kind::PAD)) {
            const auto& under = view.things[static_cast<std::size_t>(pad)];
            if (under.column != dropped.column || under.row != rest) continue;
            pressed.insert(pad);
            reach(pad);
        }
    }
    // A four-light block opens when four of its lights are on at once, and
    // then fires its other links. The player works the lights one at a
    // time, so the count passes four on its way up; a block with fewer than
    // four lights that can come on never opens. One opened may be the light
    // of another.
    for (bool changed = true; changed;) {
        changed = false;
        for (Int block : view.thingsOf(Kind::FOUR_DOOR)) {
            if (openedSet.count(block)) continue;
            if (lightsOn(block, openedSet, pressed) < FourDoor::LIGHTS) continue;
            openedSet.insert(block);
            changed = true;
            for (Int link : view.things[static_cast<std::size_t>(block)].links) {
                if (!view.things[static_cast<std::size_t>(link)].light) hit(link);
            }
        }
    }
}

Int RouteSearch::lightsOn(Int block, const std::set<Int>& openedSet, const std::set<Int>& pressed) const {
    Int on = 0;
    for (Int link : view.things[static_cast<std::size_t>(block)].links) {
        const auto& light = view.things[static_cast<std::size_t>(link)];
        if (!light.light) continue;
        switch (light.kind) {
            // On for good once worked: a lever turned (the route never turns
            // one back), a switch smashed, a block broken, a hoop swum
            // through, a chest opened, a bumper the bee hit, another block
            // opened.
            case Kind::LEVER:
            case Kind::SMASHABLE:
            case Kind::BREAK_BLOCK:
            case Kind::HOOP:
            case Kind::CHEST:
            case Kind::BUMPER:
            case Kind::FOUR_DOOR: on += openedSet.count(link) ? 1 : 0; break;
            // Only while held down.
            case Kind::PAD: on += pressed.count(link) ? 1 : 0; break;
            // The route carries no key to a basket.
            default: break;
        }
    }
    return on;
}

bool RouteSearch::lightOfShutBlock(Int index) const {
    for (Int block : view.thingsOf(Kind::FOUR_DOOR)) {
        if (opened.count(block)) continue;
        const auto& links = view.things[static_cast<std::size_t>(block)].links;
        if (std::find(links.begin(), links.end(), index) != links.end()) return true;
    }
    return false;
}

bool RouteSearch::opensABlock(Int trigger) const {
    if (!lightOfShutBlock(trigger)) return false;
    std::set<Int> o = opened, s = shown;
    fire(trigger, o, s);
    for (Int block : view.thingsOf(Kind::FOUR_DOOR)) {
        if (o.count(block) && !opened.count(block)) return true;
    }
    return false;
}

// ---------------------------------------------------------------- the route

void RouteSearch::appendPath(const Path& path, Route& route, Float& x) {
    for (const Edge& edge : path.edges) {
        const Node& from = nodes[static_cast<std::size_t>(edge.from)];
        RouteStep step;
        step.program = edge.program;
        step.x = edge.start.x;
        step.y = edge.start.y;
        step.toX = edge.result.x;
        step.toY = edge.result.y;
        step.frames = edge.result.frames;
        switch (from.type) {
            case NodeType::SURFACE: {
                const Surface& s = surfaces[static_cast<std::size_t>(from.id)];
                step.what = edge.start.from == From::TOASTER ? RouteStep::Do::TOAST : RouteStep::Do::MOVE;
                step.row = Map::yToRow(s.feet);
                step.x0 = s.x0;
                step.x1 = s.x1;
                step.state = from.state;
                if (step.what == RouteStep::Do::MOVE) fromTheEdge(edge, s, step);
                if (step.what == RouteStep::Do::TOAST) {
                    step.thing = edge.stop;
                    step.note = view.describe(edge.stop);
                }
                break;
            }
            case NodeType::MOVER: {
                RouteStep ride;
                ride.what = RouteStep::Do::RIDE;
                ride.thing = from.id;
                ride.stop = edge.stop;
                ride.toX = sim.moverStopX(from.id, edge.stop);
                ride.toY = sim.moverStopFeet(from.id, edge.stop);
                ride.note = view.describe(from.id);
                route.steps.push_back(ride);
                step.what = RouteStep::Do::MOVE;
                step.state = from.state;
                break;
            }
            case NodeType::WALL: step.what = RouteStep::Do::FROM_WALL; break;
            case NodeType::WATER: step.what = RouteStep::Do::SWIM; break;
            case NodeType::VINE:
                step.what = RouteStep::Do::VINE;
                step.thing = from.id;
                step.angle = edge.angle;
                break;
        }
        if (edge.result.platform >= 0 && edge.result.stop >= 0) {
            // Boarding a moving platform: wait until it will be at the stop
            // the move lands on.
            RouteStep wait;
            wait.what = RouteStep::Do::WAIT_FOR_MOVER;
            wait.x = edge.start.x;
            wait.thing = edge.result.platform;
            wait.stop = edge.result.stop;
            wait.toX = sim.moverStopX(edge.result.platform, edge.result.stop);
            wait.toY = sim.moverStopFeet(edge.result.platform, edge.result.stop);
            wait.frames = edge.result.frames;
            wait.row = step.row;
            wait.x0 = step.x0;
            wait.x1 = step.x1;
            wait.note = view.describe(edge.result.platform);
            route.steps.push_back(wait);
        }
        route.steps.push_back(step);
        x = edge.result.x;
    }
    route.frames += path.frames;
    if (!path.viaGoalEdge) {
        const Node& last = nodes[static_cast<std::size_t>(path.node)];
        if (last.type == NodeType::SURFACE) {
            const Surface& s = surfaces[static_cast<std::size_t>(last.id)];
            RouteStep walk;
            walk.what = RouteStep::Do::WALK;
            walk.x = path.x;
            walk.y = s.feet;
            walk.row = Map::yToRow(s.feet);
            walk.x0 = s.x0;
            walk.x1 = s.x1;
            route.steps.push_back(walk);
            x = path.x;
        }
    }
}

void RouteSearch::fromTheEdge(const Edge& edge, const Surface& floor, RouteStep& step) {
    const MoveProgram& program = edge.program;
    const Int dir = program.dir;
    // A jump for a grapple point is aimed at the point, not at the edge.
    if (edge.start.from != From::GROUND || program.runUp < 0 || program.grappleAfter >= 0 ||
        edge.result.end != MoveSimulator::End::LANDED || edge.result.stop >= 0)
        return;
    // The floor's end the move goes toward must be a drop, not a wall, and
    // the move must land past it: a jump over a gap, a ditch or a pit.
    const Float end = dir > 0 ? floor.x1 : floor.x0;
    if (floor.platform < 0 && Map::solid(Map::xToColumn(end + dir * 30), floor.row)) return;
    if ((edge.result.x - end) * dir <= 0) return;
    const auto& reach = ReachTable::measured();
    auto runUpOf = [&](Int frames) {
        Float distance = 0;
        for (std::size_t i = 0; i < std::size(ReachTable::RUN_UPS); ++i) {
            if (ReachTable::RUN_UPS[i] == frames) distance = reach.runUp(i, edge.start.state);
        }
        return distance;
    };
    const Float takeOff = end - dir * Newcomer::EDGE_TAKE_OFF;
    const Int landing = surfaceAt(edge.result.x, edge.result.y, edge.result.platform);
    // From its start, and from the runner's slack either side, the move
    // lands on the ground the route's move lands on, in the same state.
    auto landsAsTheRoutes = [&](const MoveSimulator::Result& result) {
        return result.end == MoveSimulator::End::LANDED && result.stop < 0 &&
               result.platform == edge.result.platform && result.state == edge.result.state &&
               surfaceAt(result.x, result.y, result.platform) == landing;
    };
    // A person runs at the gap and jumps at the edge: the longest run-up
    // first, then the route's own where the run at full speed overshoots.
    const Int longest = ReachTable::RUN_UPS[std::size(ReachTable::RUN_UPS) - 1];
    for (Int frames : {std::max(longest, program.runUp), program.runUp}) {
        MoveProgram played = program;
        played.runUp = frames;
        MoveSimulator::Start start = edge.start;
        start.x = takeOff - dir * runUpOf(frames);
        // The route's own run-up and start, near enough: nothing to change.
        if (frames == program.runUp && (start.x - edge.start.x) * dir < Newcomer::EDGE_TAKE_OFF_SLACK) return;
        if (start.x < floor.x0 + EDGE_MARGIN || start.x > floor.x1 - EDGE_MARGIN) continue;
        if (nearTrampoline(floor, start.x) || nearExplosive(floor, start.x) || onConveyor(floor, start.x)) continue;
        const MoveSimulator::Result there = sim.run(start, played);
        bool lands = landsAsTheRoutes(there);
        for (Float slack : {-START_SLACK, START_SLACK}) {
            MoveSimulator::Start near = start;
            near.x += slack;
            lands = lands && landsAsTheRoutes(sim.run(near, played));
        }
        if (!lands) continue;
        step.fromTheEdge = true;
        step.edgeX = start.x;
        step.edgeRunUp = frames;
        step.edgeToX = there.x;
        step.edgeFrames = there.frames;
        return;
    }
}

void RouteSearch::appendTrigger(Int trigger, Float spotX, Int node, Route& route) {
    const auto& thing = view.things[static_cast<std::size_t>(trigger)];
    RouteStep step;
    step.thing = trigger;
    step.x = spotX;
    step.note = view.describe(trigger);
    const Node& n = nodes[static_cast<std::size_t>(node)];
    if (n.type == NodeType::SURFACE) {
        const Surface& s = surfaces[static_cast<std::size_t>(n.id)];
        step.y = s.feet;
        step.row = Map::yToRow(s.feet);
        step.x0 = s.x0;
        step.x1 = s.x1;
    }
    switch (thing.kind) {
        case Kind::LEVER:
        case Kind::CONSOLE: step.what = RouteStep::Do::PULL; break;
        case Kind::PAD: step.what = RouteStep::Do::STAND; break;
        case Kind::CHEST: step.what = RouteStep::Do::OPEN; break;
        case Kind::COLOUR_PUZZLE: step.what = RouteStep::Do::SOLVE; break;
        case Kind::HOOP:
            step.what = RouteStep::Do::SWIM;
            step.x = thing.x();
            step.y = thing.y() - 40;
            step.program.from = MoveProgram::From::WATER;
            step.program.runUp = MoveProgram::HOLD_ON;
            break;
        default: step.what = RouteStep::Do::STRIKE; break;
    }
    route.steps.push_back(step);
}

std::string RouteSearch::whyNot(Int from) const {
    // What the player reaches, and what stays shut.
    std::set<Int> seen;
    std::vector<Int> open{from};
    seen.insert(from);
    Int c0 = view.columns, c1 = -1, r0 = view.rows, r1 = -1;
    while (!open.empty()) {
        const Int node = open.back();
        open.pop_back();
        const Node& n = nodes[static_cast<std::size_t>(node)];
        if (n.type == NodeType::SURFACE) {
            const Surface& s = surfaces[static_cast<std::size_t>(n.id)];
            c0 = std::min(c0, Map::xToColumn(std::max(0.0, s.x0)));
            c1 = std::max(c1, Map::xToColumn(s.x1));
            r0 = std::min(r0, Map::yToRow(s.feet));
            r1 = std::max(r1, Map::yToRow(s.feet));
        }
        auto it = expanded.find(node);
        if (it == expanded.end()) continue;
        for (const Edge& edge : it->second) {
            if (edge.to >= 0 && seen.insert(edge.to).second) open.push_back(edge.to);
        }
    }
    std::string goal;
    for (std::size_t i = 0; i < view.things.size(); ++i) {
        const auto kind = view.things[i].kind;
        if (kind == Kind::EXIT || kind == Kind::RUBY_EXIT) {
            goal += (goal.empty() ? "" : " or ") + view.describe(static_cast<Int>(i));
        }
    }
    if (goal.empty()) return "the map has no exit flag and no ruby";
    std::string text = "no way to the " + goal + ": from the entrance the player reaches ";
    if (c1 < 0) {
        text += "nowhere to stand";
    } else {
        text += "columns " + std::to_string(c0) + " to " + std::to_string(c1) + (r0 == r1 ? " of row " : " of rows ") +
                std::to_string(r0) + (r0 == r1 ? "" : " to " + std::to_string(r1));
    }
    std::string shut;
    for (std::size_t i = 0; i < view.things.size(); ++i) {
        const Int index = static_cast<Int>(i);
        if (!LevelView::blocks(view.things[i]) || opened.count(index) || view.things[i].kind == Kind::LASER) continue;
        shut += (shut.empty() ? "" : "; ") + view.describe(index);
        if (view.things[i].kind == Kind::FOUR_DOOR) {
            // Four of its own links light it.
            std::vector<Int> lights;
            for (Int link : view.things[i].links) {
                if (view.things[static_cast<std::size_t>(link)].light) lights.push_back(link);
            }
            shut += " (four of its lights on at once open it; ";
            if (lights.size() < static_cast<std::size_t>(FourDoor::LIGHTS)) {
                shut += "it has " + std::to_string(lights.size()) + (lights.size() == 1 ? " light" : " lights");
            } else {
                shut += "the route turns on " + std::to_string(lightsOn(index, opened, {})) + " of its " +
                        std::to_string(lights.size());
            }
            for (std::size_t k = 0; k < lights.size(); ++k) shut += (k ? ", " : ": ") + view.describe(lights[k]);
            shut += ")";
            // A link to the block itself does nothing.
            continue;
        }
        // A four-light block's link to one of its lights is no trigger.
        auto triggers = view.triggersOf(index);
        if (view.things[i].light) {
            triggers.erase(std::remove_if(triggers.begin(), triggers.end(),
                                          [&](Int t) {
                                              return view.things[static_cast<std::size_t>(t)].kind == Kind::FOUR_DOOR;
                                          }),
                           triggers.end());
        }
        if (!triggers.empty()) {
            shut += " (opened by";
            for (Int t : triggers) shut += " " + view.describe(t) + ",";
            shut.back() = ')';
        }
    }
    if (!shut.empty()) text += "; still shut: " + shut;
    return text;
}

Route RouteSearch::find() {
    Route route;
    // Measured before the map is installed: the table plays in rooms of its
    // own.
    ReachTable::measured();
    opened.clear();
    shown.clear();
    builtFor.reset();
    worlds.clear();
    records.clear();
    rebuild();
    Int start = startNode();
    if (start < 0) {
        route.failure = view.thingsOf(Kind::ENTRANCE).empty() ? "the map has no entrance"
                                                               : "no floor under the entrance";
        return route;
    }
    const auto& firstSurface = surfaces[static_cast<std::size_t>(start)];
    // Where the player is between the legs: standing (the feet at curY), or
    // swimming (the middle of the body at curY).
    Float curX = std::clamp(view.things[static_cast<std::size_t>(view.thingsOf(Kind::ENTRANCE).front())].x(),
                            firstSurface.x0, firstSurface.x1);
    Float curY = firstSurface.feet;
    Int curPlatform = -1;
    // The entrance leaves the player in STATE_IDLE; later legs go on in the
    // state their last move left it in.
    Int curState = Sprites::STATE_IDLE;
    auto here = [&]() -> Int {
        const Int c = Map::xToColumn(curX), r = Map::yToRow(curY);
        if (Map::waterTile(c, r)) {
            const Int body = waterBody[static_cast<std::size_t>(Map::getCell(c, r))];
            return body >= 0 ? nodeFor(NodeType::WATER, body) : -1;
        }
        const Int s = surfaceAt(curX, curY, curPlatform);
        return s >= 0 ? nodeFor(NodeType::SURFACE, s, 0, 0, curState) : -1;
    };
    auto standAt = [&](Int node, Float x) {
        const Node& at = nodes[static_cast<std::size_t>(node)];
        curX = x;
        if (at.type == NodeType::SURFACE) {
            const Surface& s = surfaces[static_cast<std::size_t>(at.id)];
            curY = s.feet;
            curPlatform = s.platform;
            curState = at.state;
        }
    };

    // The legs: to each creature waiting for its rescue, from left to right,
    // then to each hint in turn, then to the goal.
    struct Leg {
        std::function<std::optional<Float>(Int)> target;
        const RunnerNotes::Hint* hint = nullptr;
        // A creature's leg: the player goes out of its way for it, so a
        // creature it cannot reach is left, not a failure of the route.
        bool rescue = false;
    };
    const std::vector<RunnerNotes::Hint> rescues = waitingRescues();
    std::vector<Leg> legs;
    for (const auto& hint : rescues)
        legs.push_back({[this, &hint](Int node) { return hintSpot(hint, node); }, &hint, true});
    for (const auto& hint : view.notes.hints)
        legs.push_back({[this, &hint](Int node) { return hintSpot(hint, node); }, &hint});
    legs.push_back({[this](Int node) { return goalSpot(node); }, nullptr});

    for (const Leg& leg : legs) {
        if (leg.rescue) {
            rebuild();
            const Int from = here();
            if (from < 0 || !search(from, curX, leg.target, false)) continue;
        }
        const std::set<Int> openedBefore = opened, shownBefore = shown;
        // Rounds: the triggers in reach are worked until the leg's end is.
        std::vector<Int> fired;
        while (true) {
            rebuild();
            const Int from = here();
            if (from < 0) {
                route.failure = "the route lost its footing at x " + std::to_string(std::lround(curX));
                return route;
            }
            if (search(from, curX, leg.target, !leg.hint)) break;
            std::vector<Int> newly;
            const auto seen = reachable(from);
            for (std::size_t t = 0; t < view.things.size(); ++t) {
                const Int index = static_cast<Int>(t);
                const auto done = std::find(fired.begin(), fired.end(), index);
                // A pad stood on before counts for a four-light block only
                // while held: it is stood on again, last, once it brings
                // the count to four.
                const bool again = done != fired.end() &&
                                   view.things[t].kind == Kind::PAD && opensABlock(index);
                if ((done != fired.end() && !again) || !isTrigger(index)) continue;
                for (Int node : seen) {
                    if (triggerSpot(index, node)) {
                        if (again) fired.erase(done);
                        newly.push_back(index);
                        break;
                    }
                }
            }
            if (newly.empty()) {
                route.failure = leg.hint ? "the hint cell " + cellText(leg.hint->column, leg.hint->row) +
                                               " is out of reach; " + whyNot(from)
                                         : whyNot(from);
                route.movesPlayed = moves;
                return route;
            }
            for (Int t : newly) {
                fire(t, opened, shown);
                fired.push_back(t);
            }
        }
        // The triggers the leg's end does without are left out.
        std::vector<Int> kept = fired;
        for (auto it = fired.rbegin(); it != fired.rend(); ++it) {
            std::set<Int> o = openedBefore, s = shownBefore;
            for (Int t : kept)
                if (t != *it) fire(t, o, s);
            std::swap(o, opened);
            std::swap(s, shown);
            rebuild();
            const Int from = here();
            const bool without = from >= 0 && search(from, curX, leg.target, !leg.hint).has_value();
            std::swap(o, opened);
            std::swap(s, shown);
            if (without) kept.erase(std::find(kept.begin(), kept.end(), *it));
        }
        // The leg in order: each kept trigger, then the leg's end.
        opened = openedBefore;
        shown = shownBefore;
        for (Int t : kept) {
            rebuild();
            const Int from = here();
            auto path = search(from, curX, [&](Int node) { return triggerSpot(t, node); }, false);
            if (!path) {
                route.failure = view.describe(t) + " cannot be reached in the order found; " + whyNot(from);
                route.movesPlayed = moves;
                return route;
            }
            appendPath(*path, route, curX);
            appendTrigger(t, path->x, path->node, route);
            standAt(path->node, path->x);
            const auto& thing = view.things[static_cast<std::size_t>(t)];
            if (thing.kind == Kind::HOOP) curY = thing.y() - 40;
            // A lever's pull and a strike end with the player in STATE_IDLE.
            if (thing.kind != Kind::PAD && thing.kind != Kind::HOOP) curState = Sprites::STATE_IDLE;
            fire(t, opened, shown);
        }
        rebuild();
        const Int from = here();
        auto path = from >= 0 ? search(from, curX, leg.target, !leg.hint) : std::nullopt;
        if (!path) {
            route.failure = whyNot(from);
            route.movesPlayed = moves;
            return route;
        }
        appendPath(*path, route, curX);
        if (leg.hint) {
            standAt(path->node, path->x);
            RouteStep step;
            step.x = curX;
            step.y = curY;
            step.note = (leg.rescue ? "the waiting creature at " : "hint at ") +
                        cellText(leg.hint->column, leg.hint->row);
            if (leg.hint->waitFrames > 0) {
                step.what = RouteStep::Do::WAIT;
                step.frames = leg.hint->waitFrames;
                route.steps.push_back(step);
            }
            if (leg.hint->key != RunnerNotes::Key::NONE) {
                step.what = RouteStep::Do::HOLD;
                step.key = leg.hint->key;
                step.frames = leg.hint->keyFrames;
                route.steps.push_back(step);
            }
        }
    }
    route.found = true;
    route.movesPlayed = moves;
    return route;
}
