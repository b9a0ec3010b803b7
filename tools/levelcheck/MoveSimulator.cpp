#include "levelcheck/MoveSimulator.h"

#include <algorithm>
#include <cmath>

#include "app/Controller.h"
#include "app/Main.h"
#include "items/PlayerProfile.h"
#include "levelobjects/GrapplePoint.h"
#include "levelobjects/Trampoline.h"
#include "levelobjects/Vine.h"
#include "levelobjects/ZipLine.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {

using Kind = LevelView::Kind;

// Runs between two sweeps of the particles the bare player's moves leave in
// the object table.
constexpr Int RUNS_PER_SWEEP = 32;
// Frames without headway on the ground after which a move has come to rest.
constexpr Int STILL_FRAMES = 15;
// Where the objects stand once their start has run, from the bottom edge of
// their cell (the placer puts them one pixel above it).
constexpr Float CELL_BOTTOM = 79;
constexpr Float RAISED_TO_MIDDLE = 40;
constexpr Float PLATFORM_RAISE = 80;
constexpr Int PLATFORM_HEIGHT = 20;
constexpr Float MOVER_RAISE = 59;
constexpr Int MOVER_WIDTH = 90;
constexpr Int MOVER_HEIGHT = 58;
// A rider's feet stand this far into a platform's top.
constexpr Float RIDER_SINK = 8;
constexpr Int TRAMPOLINE_WIDTH = 80;
constexpr Int TRAMPOLINE_HEIGHT = 40;
constexpr Float TRAMPOLINE_DIP = 20;
constexpr Int EXIT_WIDTH = 90;
constexpr Int EXIT_HEIGHT = 20;
// The zip line's catch: probes along the rope, the hands (zipDistance
// above the feet) within 15 across and 20 up or down.
constexpr Float ZIP_REACH_X = 15;
constexpr Float ZIP_REACH_Y = 20;

// The bare player's profile: the starting one, shared by every move.
std::shared_ptr<PlayerProfile> profile() {
    static const auto shared = std::make_shared<PlayerProfile>();
    return shared;
}

bool boxTouchesCell(const Player& body, Int column, Int row) {
    return Sprites::collidingWithRect(&body, column * Map::TILE_SIZE, row * Map::TILE_SIZE, Map::TILE_SIZE,
                                      Map::TILE_SIZE, 0);
}

}  // namespace

MoveSimulator::MoveSimulator(const LevelView& view) : view(view) {}

MoveSimulator::~MoveSimulator() {
    GrapplePoint::grapplePoints.clear();
    Sprites::solidSprites.clear();
    Sprites::numSolidSprites = 0;
    for (Int i = 0; i < Sprites::MAX_SPRITES; ++i) Sprites::clear(i);
}

bool MoveSimulator::shown(Int thing) const {
    return view.things[static_cast<std::size_t>(thing)].startsVisible || shownThings.count(thing) > 0;
}

void MoveSimulator::prepare(const std::set<Int>& opened, const std::set<Int>& shownSet) {
    shownThings = shownSet;
    view.install(opened);
    // The frame the camera keeps the players in, from the locks as they
    // hold on this grid: its edges, its top, and the line below which a
    // player falls out of the level.
    const Int lockLeft = Map::lockOnGrid(view.locks[2], true), lockRight = Map::lockOnGrid(view.locks[3], true);
    left = std::max(0, lockLeft) + 15.0;
    right = (lockRight >= 0 ? lockRight + Main::STAGE_WIDTH : view.columns * Map::TILE_SIZE + 240.0) - 15;
    top = Map::lockOnGrid(view.locks[0], false);
    killLine = Main::STAGE_HEIGHT + Map::lockOnGrid(view.locks[1], false);

    solids.clear();
    points.clear();
    spikes = view.thingsOf(Kind::SPIKE);
    trampolines = view.thingsOf(Kind::TRAMPOLINE);
    zipLines = view.thingsOf(Kind::ZIP_LINE);
    vines = view.thingsOf(Kind::VINE);
    goals = view.thingsOf(Kind::EXIT);
    for (Int ruby : view.thingsOf(Kind::RUBY_EXIT)) goals.push_back(ruby);
    // A death block whose support is open on this grid has dropped: it
    // lies where it landed and kills there; one still resting harms no one.
    deathCells.clear();
    for (Int block : view.thingsOf(Kind::DEATH_BLOCK)) {
        const auto& thing = view.things[static_cast<std::size_t>(block)];
        const Int rest = view.deathBlockRest(block);
        if (rest > thing.row) deathCells.emplace_back(thing.column, rest);
    }
    for (std::size_t i = 0; i < view.things.size(); ++i) {
        const auto& thing = view.things[i];
        const Int index = static_cast<Int>(i);
        if (thing.kind == Kind::PLATFORM && shown(index)) {
            Float x = 0, feet = 0, half = 0;
            platformTop(index, x, feet, half);
            auto solid = std::make_shared<GameObject>();
            solid->x = x;
            solid->y = thing.y() - PLATFORM_RAISE;
            solid->width = static_cast<Int>(2 * half);
            solid->height = PLATFORM_HEIGHT;
            solid->alignment = 48;
            solid->solid = true;
            solids.push_back({solid, index, -1});
        } else if (thing.kind == Kind::MOVING_PLATFORM && shown(index) && !thing.links.empty()) {
            for (Int stop = 0; stop < MOVER_STOPS; ++stop) {
                auto solid = std::make_shared<GameObject>();
                solid->x = moverStopX(index, stop);
                solid->y = moverStopFeet(index, stop) - RIDER_SINK + MOVER_HEIGHT / 2;
                solid->width = MOVER_WIDTH;
                solid->height = MOVER_HEIGHT;
                solid->alignment = 48;
                solid->solid = true;
                solids.push_back({solid, index, stop});
            }
        } else if (thing.kind == Kind::GRAPPLE && shown(index)) {
            auto point = std::make_shared<GrapplePoint>();
            Float pointX = 0;
            grapplePoint(index, pointX, point->y);
            point->x = pointX;
            points.emplace_back(point, index);
        }
    }
    sweep();
}

void MoveSimulator::sweep() {
    // The particles the moves made are dropped; the level's static lists
    // go with them and are filled again.
    Sprites::clearAll();
    for (const auto& solid : solids) Sprites::solidSprites.push_back(solid.object);
    Sprites::numSolidSprites = static_cast<Int>(Sprites::solidSprites.size());
    for (const auto& [point, index] : points) GrapplePoint::grapplePoints.push_back(point);
    runsSinceSweep = 0;
}

void MoveSimulator::grapplePoint(Int point, Float& x, Float& y) const {
    const auto& thing = view.things[static_cast<std::size_t>(point)];
    x = thing.x();
    y = thing.y() - RAISED_TO_MIDDLE;
}

bool MoveSimulator::platformTop(Int platform, Float& x, Float& feet, Float& halfWidth) const {
    const auto& thing = view.things[static_cast<std::size_t>(platform)];
    if (thing.kind != Kind::PLATFORM) return false;
    const Int width = static_cast<Int>(thing.number("Tiles wide", 0)) * Map::TILE_SIZE;
    x = thing.x() + thing.number("X offset", 0);
    halfWidth = width / 2;
    // The platform's middle line lies one pixel above its cell; a rider's
    // feet sink into its 20-pixel body from the top.
    feet = thing.y() - PLATFORM_RAISE - PLATFORM_HEIGHT / 2 + RIDER_SINK;
    return true;
}

bool MoveSimulator::moverRun(Int mover, Float& x0, Float& y0, Float& x1, Float& y1) const {
    const auto& thing = view.things[static_cast<std::size_t>(mover)];
    if (thing.kind != Kind::MOVING_PLATFORM || thing.links.empty()) return false;
    const auto& marker = view.things[static_cast<std::size_t>(thing.links.front())];
    x0 = thing.x();
    y0 = thing.y() - MOVER_RAISE;
    x1 = marker.x();
    y1 = marker.row * 80.0 + CELL_BOTTOM - MOVER_RAISE;
    return true;
}

Float MoveSimulator::moverStopX(Int mover, Int stop) const {
    Float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!moverRun(mover, x0, y0, x1, y1)) return 0;
    return x0 + (x1 - x0) * stop / (MOVER_STOPS - 1);
}

Float MoveSimulator::moverStopFeet(Int mover, Int stop) const {
    Float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!moverRun(mover, x0, y0, x1, y1)) return 0;
    const Float y = y0 + (y1 - y0) * stop / (MOVER_STOPS - 1);
    return y - MOVER_HEIGHT / 2 + RIDER_SINK;
}

bool MoveSimulator::touchesHazard(const Player& body, std::string& cause) const {
    const Int c0 = Map::xToColumn(body.x - body.width / 2.0), c1 = Map::xToColumn(body.x + body.width / 2.0);
    const Int r0 = Map::yToRow(body.y - body.height), r1 = Map::yToRow(body.y);
    for (Int c = c0; c <= c1; ++c) {
        for (Int r = r0; r <= r1; ++r) {
            if (Map::deadlyTile(c, r) && boxTouchesCell(body, c, r)) {
                cause = "a deadly tile at " + std::to_string(c) + "," + std::to_string(r);
                return true;
            }
        }
    }
    for (Int spike : spikes) {
        const auto& thing = view.things[static_cast<std::size_t>(spike)];
        if (shown(spike) && boxTouchesCell(body, thing.column, thing.row)) {
            cause = view.describe(spike);
            return true;
        }
    }
    for (const auto& [column, row] : deathCells) {
        // The block's box, 70 pixels square, stands on the floor of its cell.
        constexpr Int SIDE = 70;
        if (Sprites::collidingWithRect(&body, column * Map::TILE_SIZE + (Map::TILE_SIZE - SIDE) / 2,
                                       (row + 1) * Map::TILE_SIZE - SIDE, SIDE, SIDE, 0)) {
            cause = "a death block at " + std::to_string(column) + "," + std::to_string(row);
            return true;
        }
    }
    return false;
}

Int MoveSimulator::touchedGoal(const Player& body) const {
    for (Int i : goals) {
        const auto& thing = view.things[static_cast<std::size_t>(i)];
        if (thing.kind == Kind::EXIT) {
            if (Sprites::collidingWithRect(&body, toInt(thing.x()), toInt(thing.y()), EXIT_WIDTH, EXIT_HEIGHT, 20))
                return i;
        } else if (shown(i)) {
            const Float x = thing.x() + thing.number("X offset", 0);
            const Float y = thing.y() + std::floor(thing.number("Y offset", 0));
            // The gem goes only to a player standing on the ground.
            if (Sprites::onGround(&body) &&
                Sprites::collidingWithRect(&body, toInt(x), toInt(y), EXIT_WIDTH, EXIT_HEIGHT, 48))
                return i;
        }
    }
    return -1;
}

bool MoveSimulator::bounceOnTrampoline(Player& body, Int& bouncing, Float& dist, Int& trampoline) const {
    if (bouncing == 0) {
        if (body.vy <= 0) return false;
        for (Int t : trampolines) {
            const auto& thing = view.things[static_cast<std::size_t>(t)];
            if (!Sprites::collidingWithRect(&body, toInt(thing.x()), toInt(thing.y() - RAISED_TO_MIDDLE),
                                            TRAMPOLINE_WIDTH, TRAMPOLINE_HEIGHT, 48))
                continue;
            trampoline = t;
            bouncing = Trampoline::DIP_FRAMES;
            dist = 0;
            break;
        }
        if (bouncing == 0) return false;
    }
    // The rope dips for two frames, pulling the body in, then throws it.
    const auto& thing = view.things[static_cast<std::size_t>(trampoline)];
    Float angle = 0, power = 30;
    switch (thing.flag) {
        case 3: angle = Utils::DEGREES_270; power = 23; break;
        case 5: angle = Utils::DEGREES_225; break;
        case 6: angle = Utils::DEGREES_315; break;
        default: break;
    }
    const Float cx = thing.x(), cy = thing.y() - RAISED_TO_MIDDLE;
    dist += (TRAMPOLINE_DIP - dist) / 3;
    body.x += (cx - std::cos(angle) * dist - body.x) / 5;
    body.y += (cy - std::sin(angle) * dist - body.y) / 5;
    if (--bouncing == 0) {
        body.vx = std::cos(angle) * power;
        body.vy = std::sin(angle) * power;
    }
    return true;
}

bool MoveSimulator::catchZipLine(Player& body, std::shared_ptr<GameObject>& end) const {
    if (body.vy <= 0 || Sprites::onGround(&body) || body.state == Sprites::STATE_ZIP_LINE ||
        body.state == Sprites::STATE_THROWN_BACK)
        return false;
    for (Int z : zipLines) {
        const auto& near = view.things[static_cast<std::size_t>(z)];
        if (near.links.empty()) continue;
        const auto& far = view.things[static_cast<std::size_t>(near.links.front())];
        if (far.kind != Kind::ZIP_LINE) continue;
        const Float x1 = near.x(), y1 = near.y() - RAISED_TO_MIDDLE;
        const Float x2 = far.x(), y2 = far.y() - RAISED_TO_MIDDLE;
        const Float d = std::ceil(Utils::distanceBetweenPoints(x1, y1, x2, y2));
        const Int n = static_cast<Int>(std::ceil(ZipLine::LINE_OF_SIGHT_STEPS * (d / 80)));
        bool caught = false;
        for (Int i = 0; i < n && !caught; ++i) {
            const Float px = x1 + i * (x2 - x1) / n, py = y1 + i * (y2 - y1) / n;
            caught = std::abs(body.x - px) < ZIP_REACH_X && std::abs(body.y - Player::zipDistance - py) < ZIP_REACH_Y;
        }
        if (!caught) continue;
        body.changeState(Sprites::STATE_ZIP_LINE);
        const bool towardFar = (body.facing == 1 && x2 > x1) || (body.facing != 1 && x2 < x1);
        end = std::make_shared<GameObject>();
        end->x = towardFar ? x2 : x1;
        end->y = towardFar ? y2 : y1;
        body.aim = towardFar ? Utils::angleBetweenPoints(x1, y1, x2, y2) : Utils::angleBetweenPoints(x2, y2, x1, y1);
        body.target = end;
        return true;
    }
    return false;
}

Int MoveSimulator::caughtByVine(const Player& body, Int ignored) const {
    for (Int v : vines) {
        if (v == ignored) continue;
        const auto& thing = view.things[static_cast<std::size_t>(v)];
        const Float ax = thing.x(), ay = thing.y();
        // The nearest point of the body to the anchor, within the rope's
        // sweep of the half circle below it (and its reach beyond the end).
        const Float nx = std::clamp(ax, body.x - body.width / 2.0, body.x + body.width / 2.0);
        const Float ny = std::clamp(ay, body.y - body.height, body.y);
        if (body.y < ay) continue;
        if (Utils::distanceBetweenPoints(ax, ay, nx, ny) <= Vine::REST_LENGTH + Vine::REACH) return v;
    }
    return -1;
}

void MoveSimulator::noteCells(const Player& body, Int box[4], std::vector<Int>& cells) const {
    // The cells of the body's box and one around it: the probes for walls,
    // ceilings and floors reach no further.
    const Int now[4] = {Map::xToColumn(body.x - body.width / 2.0) - 1, Map::xToColumn(body.x + body.width / 2.0) + 1,
                        Map::yToRow(body.y - body.height) - 1, Map::yToRow(body.y) + 2};
    if (std::equal(now, now + 4, box)) return;
    std::copy(now, now + 4, box);
    for (Int c = std::max(0, now[0]); c <= std::min(view.columns - 1, now[1]); ++c) {
        for (Int r = std::max(0, now[2]); r <= std::min(view.rows - 1, now[3]); ++r) cells.push_back(Map::getCell(c, r));
    }
}

MoveSimulator::Result MoveSimulator::run(const Start& start, MoveProgram program, Int limit, std::vector<Point>* path) {
    // Long glides puff every few frames: the table is swept also when its
    // particles fill half of it, before a run could find it full.
    const Int free = Sprites::sprite.lowestFree();
    if (++runsSinceSweep > RUNS_PER_SWEEP || free == -1 || free >= Sprites::MAX_SPRITES / 2) sweep();
    auto controller = std::make_shared<Controller>();
    auto body = std::make_shared<Player>("player", controller, 3, profile());
    // The routes are searched without the corner help: play has it, and a
    // route that never counts on it still goes where the help lifts a body a
    // little earlier (the runner plans again from where it stands).
    body->cornerHelp = false;
    body->x = body->prev_x = start.x;
    body->y = body->prev_y = start.y;
    // Far in front: its own fall out of the level (y + z past the line),
    // which would end the game's level, never comes; this one counts it.
    body->z = body->prev_z = -killLine - (1 << 20);
    body->facing = start.facing;
    body->c = Map::xToColumn(body->x);
    body->r = Map::yToRow(body->y);
    switch (start.from) {
        case MoveProgram::From::GROUND:
            body->grounded = body->extraAirTime;
            body->state = start.state;
            break;
        case MoveProgram::From::WALL:
            body->changeState(Sprites::STATE_WALL_SLIDE);
            body->vy = start.vy;
            body->leapGrace = start.leapGrace;
            break;
        case MoveProgram::From::FLUNG:
            body->changeState(Sprites::STATE_WALL_JUMP);
            body->vx = start.vx;
            body->vy = start.vy;
            body->vineDelay = 30;
            if (start.vine >= 0) {
                // The rope let go of, at its anchor: the player keeps it
                // until it may catch the player again.
                const auto& thing = view.things[static_cast<std::size_t>(start.vine)];
                body->vine = std::make_shared<GameObject>();
                body->vine->x = thing.x();
                body->vine->y = thing.y();
            }
            break;
        case MoveProgram::From::TOASTER:
            // The toaster's pop: the player jumps from where it was parked.
            body->changeState(Sprites::STATE_JUMPING);
            body->vx = 0;
            body->vy = start.vy;
            break;
        case MoveProgram::From::WATER:
            body->inWater = true;
            body->changeState(Sprites::STATE_SWIMMING);
            body->angle = body->aim = body->rotation = Utils::DEGREES_270;
            body->swimSpeed = body->swimMoveSpeed;
            body->timer = 0;
            break;
    }
    program.restart();

    Result result;
    bool airborne = start.from != MoveProgram::From::GROUND;
    bool leftStart = start.from == MoveProgram::From::GROUND || start.from == MoveProgram::From::FLUNG ||
                     start.from == MoveProgram::From::TOASTER;
    Int still = 0;
    Int bouncing = 0, trampoline = -1;
    Float dip = 0;
    std::shared_ptr<GameObject> zipEnd;
    std::set<Int> pointsSeen;
    Int lastBox[4] = {-1, -1, -1, -1};
    auto finish = [&](End end) {
        std::sort(result.touched.begin(), result.touched.end());
        result.touched.erase(std::unique(result.touched.begin(), result.touched.end()), result.touched.end());
        result.end = end;
        result.x = body->x;
        result.y = body->y;
        result.vy = body->vy;
        result.facing = body->facing;
        result.state = body->state;
        result.leapGrace = body->leapGrace;
        return result;
    };

    for (Int frame = 0; frame < limit; ++frame) {
        ++totalFrames;
        result.frames = frame + 1;
        const Float lastX = body->x;
        program.next(*body).pressOn(*controller);
        body->update();
        if (body->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return finish(End::DIED);
        // The camera frame the players are kept in.
        body->x = std::clamp<Float>(body->x, left, right);
        if (body->y < top + body->height) body->y = top + body->height;
        noteCells(*body, lastBox, result.touched);

        if (body->y > killLine) {
            result.cause = "a fall out of the level";
            return finish(End::DIED);
        }
        if (touchesHazard(*body, result.cause)) return finish(End::DIED);
        if (bounceOnTrampoline(*body, bouncing, dip, trampoline)) continue;
        if (!zipEnd && catchZipLine(*body, zipEnd)) continue;
        if (zipEnd && body->state != Sprites::STATE_ZIP_LINE) zipEnd = nullptr;

        const bool ground = Sprites::onGround(body.get());
        if (!ground) airborne = true;
        if (path) path->push_back({body->x, body->y, ground});
        result.thing = touchedGoal(*body);
        if (result.thing >= 0) return finish(End::GOAL);

        switch (body->state) {
            case Sprites::STATE_WALL_SLIDE:
                if (leftStart) return finish(End::WALL);
                break;
            case Sprites::STATE_SWIMMING:
                if (leftStart) return finish(End::WATER);
                break;
            default:
                leftStart = true;
                break;
        }
        if (body->closestGrapple && program.grappleAfter < 0) {
            for (const auto& [point, index] : points) {
                if (point == body->closestGrapple && pointsSeen.insert(index).second)
                    result.grapples.push_back({program.airFrames() - 1, index});
            }
        }
        if (airborne && body->state != Sprites::STATE_VINE && body->vineDelay < 1) {
            result.thing = caughtByVine(*body, body->vine ? start.vine : -1);
            if (result.thing >= 0) return finish(End::VINE);
        }
        if (ground && airborne && body->vy >= 0 && body->state != Sprites::STATE_WALL_SLIDE &&
            body->state != Sprites::STATE_SWIMMING && body->state != Sprites::STATE_ZIP_LINE) {
            for (const auto& solid : solids) {
                if (solid.object == body->platform) {
                    result.platform = solid.thing;
                    result.stop = solid.stop;
                }
            }
            return finish(End::LANDED);
        }
        still = ground && std::abs(body->x - lastX) < 0.05 ? still + 1 : 0;
        if (still >= STILL_FRAMES) return finish(End::STUCK);
    }
    return finish(End::TIMEOUT);
}
