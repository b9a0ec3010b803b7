#include "playthrough/LevelRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <typeinfo>

#include "app/Game.h"
#include "app/Main.h"
#include "enemies/Mine.h"
#include "enemies/ranged/Barrel.h"
#include "enemies/ranged/BarrelThrower.h"
#include "enemies/ranged/Critter_Rabbit.h"
#include "items/Exp.h"
#include "items/PlayerProfile.h"
#include "levelcheck/MoveSimulator.h"
#include "levelcheck/Newcomer.h"
#include "levelcheck/ReachTable.h"
#include "levelcheck/RouteSearch.h"
#include "levelobjects/ColourLink.h"
#include "levelobjects/LaserBlock.h"
#include "levelobjects/MovingPlatform.h"
#include "levelobjects/PressurePad.h"
#include "levelobjects/SimonSays.h"
#include "levelobjects/SwingingAxe.h"
#include "levelobjects/TestDummy.h"
#include "levelobjects/UnderwaterHoop.h"
#include "levelobjects/Vine.h"
#include "platform/Assets.h"
#include "platform/KeyCodes.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "playthrough/PlayDriver.h"
#include "playthrough/PlayerSteps.h"
#include "quests/Conversation.h"
#include "setpieces/QuestLoot.h"
#include "ui/Transition.h"
#include "world/Exit.h"
#include "world/LevelSource.h"
#include "world/Map.h"
#include "world/RubyExit.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {

using Kind = LevelView::Kind;
using Do = RouteStep::Do;

constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int JUMP = 'X';
constexpr Int TALK = 'X';
constexpr Int SWORD = 'C';
constexpr Int ACTIVATE = 'A';
constexpr Int ROCK = 'Z';
// Out of a hungry creature: the rock key pressed this many frames, then let
// go this many (it counts a press no oftener than every 21 frames).
constexpr Int ESCAPE_HOLD = 3;
constexpr Int ESCAPE_GAP = 5;
// A start is reached within this many pixels, the player at rest.
constexpr Float AT_START = 4;
// A move lands where the route said when this near.
constexpr Float ON_TARGET = 48;
// Deaths after which a map counts as failed.
constexpr Int MOST_DEATHS = 3;
// Frames a single move may take.
constexpr Int MOVE_FRAMES = 10 * SECONDS;
// An enemy this near ahead, about the player's height, is struck.
constexpr Float STRIKE_REACH = 120;
// A swing reaches a foe whose near side is this far from the player's
// middle (the sword's box runs 112 pixels ahead of it).
constexpr Float SWORD_REACH = 100;
// Foes nearer than this (to their near side) are answered.
constexpr Float ENGAGE_REACH = 260;
// Kept beyond a winding-up foe's reach: its strike's box, the player's half
// width and this much more.
constexpr Float REACH_MARGIN = 30;
// After missing one move this many times the newcomer has learned its
// timing: it plays it as the route does (not the person).
constexpr Int PRACTICE = 2;
// The person presses the sword key once a foe's near side comes within the
// sword's reach and this much more (below 0: short of it), up to this much
// further, drawn for each foe.
constexpr Float PRESS_REACH_SHORT = -10;
constexpr Float PRESS_REACH_SPREAD = 100;
// Before a move toward ground not yet seen the person stands and looks a
// reaction time and this many frames, up to this many more.
constexpr Int LOOK_FRAMES = 30;
constexpr Int LOOK_SPREAD = 60;
// The newcomer backs off for this many frames after a blow, and up to this
// many more.
constexpr Int BACK_OFF = 20;
constexpr Int BACK_OFF_SPREAD = 20;
// A fighting runner goes for foes and orbs this far along its ground.
constexpr Float FIGHT_REACH = 480;
// The most frames it spends on one foe, and on one orb.
constexpr Int FOE_FRAMES = 8 * SECONDS;
constexpr Int ORB_FRAMES = 3 * SECONDS;
// It keeps this far inside the ends of its ground.
constexpr Float GROUND_MARGIN = 30;
// An orb higher above the feet than this is hopped for; one higher than
// FLOAT_REACH is let be.
constexpr Float ORB_HOP = 60;
constexpr Float FLOAT_REACH = 260;
// A hop out of a ditch holds the jump key this many frames, to the top.
constexpr Int CLIMB_HOLD = 28;
// A hot dog's mine lying on the player's floor (its bottom this near the
// feet) is hopped over once the gap to it is this small.
constexpr Float MINE_LEVEL = 30;
constexpr Float MINE_HOP = 90;
// A vine's rope is let go at the route's angle within this many radians.
constexpr Float ANGLE_SLACK = 0.05;
// A jump onto a vine goes so that the rope reaches where the body first
// comes within its reach this many frames after it does.
constexpr Int VINE_LAG = 8;
// A colour pad's box is 88 wide: the player's middle stands this far from a
// pad's to be clear of it, and within PAD_ON of it to stand on it.
constexpr Float PAD_CLEAR = 44 + 15 + 10;
constexpr Float PAD_ON = 24;
// A laser beam ahead is judged this far before it (more than the slide of a
// run let go, so the player stops short of it), with this many frames
// more than a steady run across it takes (the run picking up from rest).
constexpr Float LASER_LOOK = 90;
constexpr Int LASER_SLACK = 12;
// The most a move waits for the lasers across its path.
constexpr Int LASER_WAIT = 20 * 60;
// A swinging axe's reach ahead is judged this far before it (more than the
// slide of a run let go), and a move waits this long at most for the blades
// across its path.
constexpr Float BLADE_LOOK = 100;
constexpr Int BLADE_WAIT = 20 * 60;
// Barrels this near are watched, their flight this many frames ahead; a
// dodge waits this many frames at most for its moment, and a move this long
// for the barrels across its path.
constexpr Float BARREL_LOOK = 600;
constexpr Int BARREL_FRAMES = 60;
constexpr Int BARREL_WAIT = 40;
// A barrel that meets the walk (or the stand) within this many frames is
// answered; a plan is played forward this many frames past its moment.
constexpr Int BARREL_SOON = 24;
constexpr Int BARREL_PLAN = 40;
constexpr Int BARREL_MOVE_WAIT = 3 * 60;
// A thrown barrel leaves its thrower this fast upward.
constexpr Float BARREL_THROW_UP = 11;
// Frames from a landing to the next move's first key.
constexpr Int BARREL_SETTLE = 30;
constexpr Int MOST_DODGES = 8;
// A dodging walk needs this much ground ahead.
constexpr Float BARREL_ROOM = 40;
// A jump rises this high at most (the reach table's 2.3 tiles).
constexpr Float JUMP_RISE = 190;

Int keyFor(RunnerNotes::Key key) {
    switch (key) {
        case RunnerNotes::Key::JUMP: return JUMP;
        case RunnerNotes::Key::SWORD: return SWORD;
        case RunnerNotes::Key::ACTIVATE: return ACTIVATE;
        case RunnerNotes::Key::ROCK: return ROCK;
        case RunnerNotes::Key::ITEM: return 'S';
        case RunnerNotes::Key::DODGE: return KeyCodes::SPACE;
        case RunnerNotes::Key::UP: return KeyCodes::UP;
        case RunnerNotes::Key::DOWN: return KeyCodes::DOWN;
        case RunnerNotes::Key::LEFT: return KeyCodes::LEFT;
        case RunnerNotes::Key::RIGHT: return KeyCodes::RIGHT;
        case RunnerNotes::Key::NONE: break;
    }
    return 0;
}

std::set<Int> keysOf(const MoveProgram::Keys& keys) {
    std::set<Int> held;
    if (keys.left) held.insert(KeyCodes::LEFT);
    if (keys.right) held.insert(KeyCodes::RIGHT);
    if (keys.up) held.insert(KeyCodes::UP);
    if (keys.down) held.insert(KeyCodes::DOWN);
    if (keys.jump) held.insert(JUMP);
    if (keys.activate) held.insert(ACTIVATE);
    return held;
}

bool standing(const Player& p) { return p.grounded > 0 && Sprites::onGround(&p); }

// The row of a standing player's feet, as the route counts it: the row over
// the tiles it stands on. A landing from above puts the feet a pixel over
// them, but a player may stand a few pixels inside: one that rises up through
// a one-way ledge (out of the water beside it) and tops out inside the
// ledge's row stands there, on the ledge (the game finds ground under feet in
// any solid row, as Sprites::onGround looks), its feet in the ledge's row.
// On a moving platform the feet's own row.
Int feetRow(const Player& p) {
    const Int row = Map::yToRow(p.y);
    if (p.platform) return row;
    const Int half = p.width >> 1;
    const Float x0 = p.x;
    for (Float x : {x0, x0 - half, x0 + half}) {
        if (Map::solid(Map::xToColumn(x), row)) return row - 1;
    }
    return row;
}

// Whether a swimmer at (x, y) leaps out of the water onto ground where a
// standing player's feet are in `row`: the leap rises about as high as a
// jump from standing, onto ground two tiles over the surface, never three.
bool leapReaches(Float x, Float y, Int row) {
    const Int column = Map::xToColumn(x);
    Int surface = Map::yToRow(y);
    while (surface > 0 && Map::waterTile(column, surface - 1)) --surface;
    return row >= surface - 3;
}

// The object's box meets the height the player's sword sweeps (its own
// height and ten pixels more, up from its feet).
bool atSwordHeight(const GameObject& o, const Player& p) {
    const Float top = o.alignment == 48 ? o.y - o.height / 2.0 : o.y - o.height;
    const Float bottom = o.alignment == 48 ? o.y + o.height / 2.0 : o.y;
    return bottom >= p.y - p.height - 10 && top <= p.y;
}

// Where a moving platform will be `ahead` frames from now, by its own run:
// it waits, moves by its speed, and turns after each leg.
FloatPoint moverAhead(const MovingPlatform& platform, Int ahead) {
    Float x = platform.x, y = platform.y, vx = platform.vx, vy = platform.vy;
    Int timer = platform.timer, wait = platform.wait;
    for (Int i = 0; i < ahead; ++i) {
        if (wait-- >= 2) continue;
        x += vx;
        y += vy;
        if (--timer == 0) {
            timer = platform.steps;
            vx = -vx;
            vy = -vy;
        }
    }
    return {x, y};
}

std::string place(Float x, Float y) {
    return "(" + std::to_string(std::lround(x)) + ", " + std::to_string(std::lround(y)) + ")";
}

}  // namespace

std::shared_ptr<Player> LevelRunner::player() { return Player::players.empty() ? nullptr : Player::players.front(); }

Int LevelRunner::frameLimitFor(const Route& route) { return std::max(60 * SECONDS, 3 * route.frames + 20 * SECONDS); }

std::string LevelRunner::saveFor(const RunnerNotes& notes) {
    Float target = 50;
    for (Int i = 1; i < notes.playerLevel(); ++i) target *= 1.2;
    std::string save = "GIVE_LOCATION,EMPTY,TUTORIAL0,4,TUTORIAL_CALLBACK,1,QUEST_HAT,1,";
    for (const auto& [name, value] : notes.quests) save += name + "," + std::to_string(value) + ",";
    save += "PLAYER_XP,0,PLAYER_XP_TARGET," + std::to_string(std::lround(target)) + ",";
    save += "PLAYER_LEVEL_HEALTH," + std::to_string(notes.healthLevel) + ",";
    save += "PLAYER_LEVEL_STRENGTH," + std::to_string(notes.swordLevel) + ",";
    save += "PLAYER_LEVEL_ROCK," + std::to_string(notes.rockLevel) + ",";
    return save;
}

void LevelRunner::openLevel(Int area, Int set, Int level) {
    Game::TWO_PLAYERS = false;
    Main::player1 = std::make_shared<PlayerProfile>();
    Main::player2 = std::make_shared<PlayerProfile>();
    Game::beginRun();
    Game::currentArea = area;
    Game::currentLevelSet = set;
    Game::currentLevel = level;
    Map::place = -1;
    Transition::start(Transition::screen<Game>());
}

// ---------------------------------------------------------------- frames

bool LevelRunner::mapLeft() const {
    if (Game::endoflevel) return true;
    if (!std::dynamic_pointer_cast<Game>(Main::app)) return true;
    if (Game::currentLevel != mapLevel || Map::place != mapPlace) return true;
    for (const auto& object : Sprites::sprite) {
        if (!object || object->state != Sprites::STATE_ACTIVE) continue;
        if (std::dynamic_pointer_cast<Exit>(object) || std::dynamic_pointer_cast<RubyExit>(object)) return true;
    }
    auto p = player();
    return p && (p->state == Sprites::STATE_LEVEL_COMPLETED || p->state == Sprites::STATE_LEVEL_EXIT);
}

bool LevelRunner::died() const {
    auto p = player();
    return !p || p->hp <= 0 || p->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || Game::resetTimer > 0 ||
           Game::gameDeaths > deathsAtStart;
}

void LevelRunner::hold(const std::set<Int>& keys) {
    for (Int key : std::set<Int>(heldKeys)) {
        if (!keys.count(key)) {
            play.keyUp(key);
            heldKeys.erase(key);
        }
    }
    for (Int key : keys) {
        if (heldKeys.insert(key).second) play.keyDown(key);
    }
}

LevelRunner::Status LevelRunner::frame() {
    if (play.frameCount() >= endFrame) return Status::OUT_OF_TIME;
    if (mapLeft()) return Status::LEFT_MAP;
    // A talk is talked through and a level-up panel closed, the keys of
    // the move let go meanwhile.
    if (Conversation::inConversation || Game::levelup) {
        const auto keys = heldKeys;
        releaseKeys();
        while ((Conversation::inConversation || Game::levelup) && play.frameCount() < endFrame) {
            if (Game::levelup) PlayerSteps::answerLevelUp(play);
            else play.press(TALK);
            play.frames(4);
        }
        hold(keys);
    }
    if (swallowed()) escape();
    play.frames(1);
    observe();

    if (mapLeft()) return Status::LEFT_MAP;
    if (died()) return Status::DIED;
    return Status::DONE;
}

bool LevelRunner::swallowed() const {
    auto p = player();
    return p && (p->state == Sprites::STATE_EATEN_ANTICIPATION || p->state == Sprites::STATE_EATEN);
}

void LevelRunner::escape() {
    // Swallowed by the hungry creature: a person presses the rock key again
    // and again until it lets go (each press the creature counts hurts it),
    // the keys of the move let go meanwhile. The newcomer starts a reaction
    // time late.
    const auto keys = heldKeys;
    releaseKeys();
    if (newcomer) play.frames(newcomer->reaction());
    while (swallowed() && !died() && play.frameCount() < endFrame) {
        play.keyDown(ROCK);
        play.frames(ESCAPE_HOLD);
        play.keyUp(ROCK);
        play.frames(ESCAPE_GAP);
        observe();
    }
    hold(keys);
}

void LevelRunner::observe() {
    auto p = player();
    if (p && p->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && Game::resetTimer == 0) {
        if (p->hp < lastHp) {
            healthLost += lastHp - p->hp;
            // A blow that knocks the player about (not a blob's nibble): the
            // newcomer backs off once it has seen it.
            if (newcomer && (p->state == Sprites::STATE_DAZED || p->state == Sprites::STATE_THROWN_BACK)) {
                backOffFrom = play.frameCount() + reactionNow;
                backOffUntil = backOffFrom + BACK_OFF + toInt(newcomer->uniform() * BACK_OFF_SPREAD);
            }
        }
        lastHp = std::max(0.0, p->hp);
        lastFeet = {p->x, p->y};
    }
    sight.look(play.frameCount(), p);
    watchAxes();
    watchThrowers();
    if (newcomer && newcomer->person()) lookAround();
    // The colour puzzles' boards, as a person watches them: each colour the
    // board shows while it shows its pattern, remembered in order; a board
    // that starts its pattern again (or sleeps, or fails) starts it afresh.
    for (const auto& object : Sprites::sprite) {
        auto board = std::dynamic_pointer_cast<SimonSays>(object);
        if (!board) continue;
        std::string& seen = shownColours[board.get()];
        auto last = lastBoardImage.find(board.get());
        const bool changed = last == lastBoardImage.end() || last->second != board->image;
        lastBoardImage[board.get()] = board->image;
        if (board->state != Sprites::STATE_ACTIVE && board->state != Sprites::STATE_ON) {
            seen.clear();
        } else if (board->state == Sprites::STATE_ACTIVE && changed) {
            if (board->image == board->IMAGE_RED) seen += 'R';
            else if (board->image == board->IMAGE_GREEN) seen += 'G';
            else if (board->image == board->IMAGE_BLUE) seen += 'B';
        }
    }
}

LevelRunner::Status LevelRunner::tap(Int key, Int after) {
    hold({key});
    const Status status = frames(PlayDriver::MIN_HOLD);
    releaseKeys();
    if (status != Status::DONE) return status;
    return frames(after);
}

LevelRunner::Status LevelRunner::frames(Int count) {
    for (Int i = 0; i < count; ++i) {
        const Status status = frame();
        if (status != Status::DONE) return status;
    }
    return Status::DONE;
}

LevelRunner::Status LevelRunner::fail(const std::string& why) {
    failure = why + "; " + PlayDriver::where();
    releaseKeys();
    return Status::FAILED;
}

// ---------------------------------------------------------------- finding

std::shared_ptr<GameObject> LevelRunner::liveThing(Int thing) const {
    const auto& placed = view->things[static_cast<std::size_t>(thing)];
    const auto made = Sprites::getGameObjectByType(placed.type, false);
    if (!made) return nullptr;
    const GameObject& sample = *made;
    std::shared_ptr<GameObject> best;
    Float bestDistance = 0;
    for (const auto& object : Sprites::sprite) {
        if (!object || object->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        const GameObject& o = *object;
        if (typeid(o) != typeid(sample)) continue;
        const Float d = Utils::distanceBetweenPoints(o.x, o.y, placed.x(), placed.y());
        if (!best || d < bestDistance) {
            best = object;
            bestDistance = d;
        }
    }
    return best;
}

Int LevelRunner::ropeStepHeld() const {
    auto p = player();
    if (!p || p->state != Sprites::STATE_VINE || !p->vine) return -1;
    return stepBeforeTrigger(*route, triggersDone, [&](const RouteStep& step) {
        return step.what == Do::VINE && liveThing(step.thing) == p->vine;
    });
}

Int LevelRunner::stepUnderPlayer() const {
    auto p = player();
    if (!p || !standing(*p)) return -1;
    return groundStep(*route, triggersDone, feetRow(*p), p->x);
}

bool LevelRunner::worksATrigger(RouteStep::Do what) {
    return what == Do::PULL || what == Do::OPEN || what == Do::STAND || what == Do::STRIKE || what == Do::SOLVE;
}

Int LevelRunner::stepBeforeTrigger(const Route& route, const std::set<std::size_t>& done,
                                   const std::function<bool(const RouteStep&)>& wanted) {
    // The steps after the triggers already worked.
    std::size_t from = 0;
    for (std::size_t d : done) from = std::max(from, d + 1);
    for (std::size_t i = from; i < route.steps.size(); ++i) {
        const RouteStep& step = route.steps[i];
        if (wanted(step)) return static_cast<Int>(i);
        // None past a trigger still to be worked: the route beyond it counts
        // on what it opens (a player knocked over a smashable switch into
        // the doorway of a four-light block, one of whose lights it is,
        // stands on the ground of the step through that doorway).
        if (worksATrigger(step.what)) return -1;
    }
    return -1;
}

Int LevelRunner::groundStep(const Route& route, const std::set<std::size_t>& done, Int row, Float x) {
    return stepBeforeTrigger(route, done, [&](const RouteStep& step) {
        return step.row == row && x >= step.x0 - AT_START && x <= step.x1 + AT_START;
    });
}

bool LevelRunner::fightFoes(Int way) {
    auto p = player();
    if (!p || !standing(*p)) return false;
    if (p->state != Sprites::STATE_IDLE && p->state != Sprites::STATE_JUMPING) return false;
    const Int now = play.frameCount();
    const FoeSight::View& view = sight.seen(newcomer ? reactionNow : 0);
    if (!view.present) return false;
    // The player's box, as it was seen: its feet and height.
    const Float feet = view.playerY, head = view.playerY - view.playerHeight - 10;
    // A copy: the frames played below add views and let old ones go.
    std::optional<FoeSight::Foe> foe;
    Float best = ENGAGE_REACH;
    for (const auto& seen : view.foes) {
        // On the player's ground: its box meets the sword's height.
        if (seen.middleY + seen.height / 2 < head || seen.middleY - seen.height / 2 > feet) continue;
        auto object = seen.object.lock();
        if (!object || object->hp <= 0 || object->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        if (spentOn[object.get()] >= FOE_FRAMES * 4) continue;
        const Float dx = seen.x - view.playerX;
        const Float gap = std::abs(dx) - seen.width / 2;
        const bool ahead = way == 0 || dx * way >= 0;
        // A foe behind is answered when it fights: it stands within its
        // strike's reach, or sticks to the player.
        const bool fights = seen.stuck || (seen.melee && std::abs(dx) < seen.reach + p->width / 2.0 + REACH_MARGIN);
        if (!ahead && !fights) continue;
        if (gap < best || seen.stuck) {
            foe = seen;
            best = seen.stuck ? -1 : gap;
        }
    }
    // A generator turned back for stays the aim until it is broken: walking
    // back to it takes the player out of the shielded foe's reach, and a
    // person does not turn round again there (the runner did, to and fro,
    // before a foe standing watch with its back to the road, until its time
    // ran out).
    bool forShield = false;
    if (auto shield = goingFor.lock(); shield && shield->hp > 0 && spentOn[shield.get()] < FOE_FRAMES * 4) {
        for (const auto& seen : view.foes) {
            if (seen.object.lock() != shield) continue;
            if (seen.middleY + seen.height / 2 < head || seen.middleY - seen.height / 2 > feet) break;
            if (!foe || !foe->stuck) {
                foe = seen;
                forShield = true;
            }
            break;
        }
    }
    if (!forShield) goingFor.reset();
    if (!foe) return false;
    // A foe a shield generator keeps whole: a person breaks the generator
    // first, when it stands on the player's ground, turning back for it.
    if (auto shield = foe->shield.lock(); shield && !forShield) {
        for (const auto& seen : view.foes) {
            if (seen.object.lock() != shield) continue;
            if (seen.middleY + seen.height / 2 < head || seen.middleY - seen.height / 2 > feet) break;
            if (spentOn[shield.get()] >= FOE_FRAMES * 4) break;
            foe = seen;
            forShield = true;
            goingFor = shield;
            break;
        }
    }
    auto object = foe->object.lock();
    if (newcomer && object.get() != answering) {
        // A new foe: the newcomer's reaction time to it; the person's judge
        // of how near it must come to be struck, from a little short of the
        // sword's reach to well beyond it.
        answering = object.get();
        reactionNow = newcomer->reaction();
        if (newcomer->person()) pressReach = SWORD_REACH + PRESS_REACH_SHORT + newcomer->uniform() * PRESS_REACH_SPREAD;
    }
    const Float dx = foe->x - view.playerX;
    const Int toward = foe->stuck ? p->facing : dx >= 0 ? 1 : -1;
    const Float gap = std::abs(dx) - foe->width / 2;
    // Within the reach of its strike: it faces the player and its box,
    // `reach` ahead of its middle, meets the player's.
    const bool facesPlayer = foe->facing == -toward;
    const Float itsReach = foe->reach + p->width / 2.0 + REACH_MARGIN;
    const bool inItsReach = foe->melee && facesPlayer && std::abs(dx) < itsReach;
    const Int start = now;
    if (newcomer && foe->melee && now >= backOffFrom && now < backOffUntil && stepAway(toward)) {
        // Hurt: away from it a while, as a person does after a blow.
    } else if (newcomer && newcomer->person() && !(foe->heavy && foe->windingUp)) {
        // The person does not time its swings by a foe's wind-up: it presses
        // on while the foe is in its reach (a big kind's wind-up shows the
        // dodge prompt, which it answers below).
        if (!pressAt(*foe, toward, gap)) {
            if (!forShield) return false;
            // On to the generator, past whatever it shields.
            hold({toward > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT});
            frame();
            releaseKeys();
        }
    } else if (foe->heavy && foe->windingUp && inItsReach) {
        evade(toward);
    } else if (foe->heavy && foe->windingUp && facesPlayer && std::abs(dx) < itsReach + 8 * p->runSpeed) {
        // Just out of its reach: the strike is waited out.
        releaseKeys();
        frame();
    } else if (gap <= SWORD_REACH) {
        swing(toward);
    } else if (forShield) {
        // On to the generator, past whatever it shields, until it is in the
        // sword's reach where the player stands now.
        if (std::abs(object->x - p->x) - foe->width / 2 > SWORD_REACH - 10) {
            hold({toward > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT});
            frame();
            releaseKeys();
        } else {
            swing(toward);
        }
    } else {
        return false;
    }
    if (std::getenv("LEVELRUNNER_LOG")) {
        std::printf("    foe at %s state %d%s; player at %s hp %.1f, frame %d\n", place(foe->x, foe->middleY).c_str(),
                    object->state, foe->windingUp ? " winding up" : "", place(p->x, p->y).c_str(), p->hp, now);
        std::fflush(stdout);
    }
    spentOn[object.get()] += std::max(1, play.frameCount() - start);
    return true;
}

void LevelRunner::swing(Int toward) {
    auto p = player();
    if (!p) return;
    // A person's swings, one after the other, do not fall as evenly as a
    // machine's: a frame or two later now and then.
    const Int late = std::abs(pressTiming());
    if (late > 0 && frames(late) != Status::DONE) return;
    if (p->facing != toward) {
        hold({toward > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT});
        if (frame() != Status::DONE) return;
    }
    hold({SWORD});
    frames(PlayDriver::MIN_HOLD);
    releaseKeys();
    frames(4);
}

bool LevelRunner::pressAt(const FoeSight::Foe& foe, Int toward, Float gap) {
    auto p = player();
    if (!p || gap > pressReach) return false;
    const Int now = play.frameCount();
    const Int arrow = toward > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT;
    // A foe seen winding up a blow with the player in its strike's reach, in
    // a pause to look: a person does not stand still through every one (the
    // wind-up's prompt says to strike now). Once a wind-up, it judges it: a
    // share of the time it presses at once, a reaction time after the
    // wind-up began, and a new burst follows; else it stands on, too late or
    // not reading the wind-up for what it is.
    const bool facesPlayer = foe.facing == -toward;
    const bool raised = foe.melee && foe.windingUp && facesPlayer &&
                        gap + foe.width / 2 < foe.reach + p->width / 2.0 + REACH_MARGIN;
    if (!raised) {
        windUpJudged = false;
    } else if (!windUpJudged && pressesLeft <= 0 && now < nextPressAt) {
        windUpJudged = true;
        if (newcomer->uniform() < Newcomer::ANSWERS_A_WIND_UP) nextPressAt = now;
    }
    if (now >= nextPressAt) {
        // A press, turning first, the arrow toward the foe held on while it
        // swings, as people do. The presses come in bursts at the person's
        // cadence, a pause to look after each burst.
        if (pressesLeft <= 0) pressesLeft = newcomer->burst();
        pressesLeft -= 1;
        nextPressAt = now + (pressesLeft > 0 ? newcomer->pressGap() : newcomer->pause());
        if (p->facing != toward) {
            hold({arrow});
            if (frame() != Status::DONE) return true;
        }
        hold({SWORD, arrow});
        frames(PlayDriver::MIN_HOLD);
        hold({arrow});
        return true;
    }
    // Between the presses of a burst the arrow stays held toward the foe (a
    // blob that sticks is where the player is); in a pause the person stands.
    if (!foe.stuck && pressesLeft > 0) hold({arrow});
    else releaseKeys();
    frame();
    return true;
}

void LevelRunner::evade(Int toward) {
    auto p = player();
    if (!p) return;
    // The dodge hops backward, away from where the player faces.
    if (p->facing == toward && p->dodgeReleased && p->dodgeDelay < 1 && p->grounded > 0) {
        hold({KeyCodes::SPACE});
        frames(PlayDriver::MIN_HOLD);
        releaseKeys();
        return;
    }
    if (!stepAway(toward)) {
        // Nowhere to go: strike on.
        swing(toward);
    }
}

bool LevelRunner::stepAway(Int toward) {
    auto p = player();
    Float from = 0, to = 0;
    if (!p || !groundSpan(*p, from, to)) return false;
    if (toward > 0 ? p->x <= from + 4 : p->x >= to - 4) return false;
    hold({toward > 0 ? KeyCodes::LEFT : KeyCodes::RIGHT});
    frame();
    return true;
}

bool LevelRunner::groundSpan(const Player& p, Float& from, Float& to) const {
    if (!standing(p)) return false;
    const Int row = feetRow(p);
    auto hazard = [&](Int c, Int r) {
        if (Map::deadlyTile(c, r)) return true;
        for (Int spike : view->thingsOf(Kind::SPIKE)) {
            const auto& thing = view->things[static_cast<std::size_t>(spike)];
            if (thing.column == c && thing.row == r) return true;
        }
        return false;
    };
    auto walkable = [&](Int c) {
        return Map::tileOnMap(c, row) && !Map::solid(c, row) && !Map::waterTile(c, row) && Map::solid(c, row + 1) &&
               !hazard(c, row);
    };
    const Int column = Map::xToColumn(p.x);
    if (!walkable(column)) return false;
    Int first = column, last = column;
    while (walkable(first - 1)) --first;
    while (walkable(last + 1)) ++last;
    from = Map::columnToX(first) + GROUND_MARGIN;
    to = Map::columnToX(last + 1) - GROUND_MARGIN;
    return from < to;
}

bool LevelRunner::fightOrCollect() {
    if (!fightsNow) return false;
    auto p = player();
    if (!p || (p->state != Sprites::STATE_IDLE && p->state != Sprites::STATE_JUMPING)) return false;
    Float from = 0, to = 0;
    if (!groundSpan(*p, from, to)) return false;
    std::shared_ptr<GameObject> target;
    Float best = FIGHT_REACH;
    for (const auto& e : Sprites::getEnemies(p.get())) {
        if (!e || !e->visible || e->hp <= 0 || !e->canBeHit || e->numXP <= 0) continue;
        if (std::dynamic_pointer_cast<TestDummy>(e) || spentOn[e.get()] >= FOE_FRAMES) continue;
        if (e->x < from || e->x > to || !atSwordHeight(*e, *p)) continue;
        const Float d = std::abs(e->x - p->x);
        if (d < best) {
            target = e;
            best = d;
        }
    }
    bool orb = false;
    if (!target) {
        for (const auto& object : Sprites::sprite) {
            auto e = std::dynamic_pointer_cast<Exp>(object);
            if (!e || (e->state != Sprites::STATE_ACTIVE && e->state != Sprites::STATE_ANTICIPATION)) continue;
            if (spentOn[e.get()] >= ORB_FRAMES || e->x < from || e->x > to) continue;
            if (e->y > p->y + 20 || e->y < p->y - FLOAT_REACH) continue;
            const Float d = std::abs(e->x - p->x);
            if (d < best) {
                target = e;
                best = d;
                orb = true;
            }
        }
    }
    if (!target) return false;
    if (std::getenv("LEVELRUNNER_LOG")) {
        std::printf("    %s at %s; player at %s, ground %.0f to %.0f, frame %d\n", orb ? "orb" : "foe",
                    place(target->x, target->y).c_str(), place(p->x, p->y).c_str(), from, to, play.frameCount());
        std::fflush(stdout);
    }
    const Int start = play.frameCount();
    const Float dx = target->x - p->x;
    const Int way = dx > 0 ? 1 : -1;
    const Int arrow = way > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT;
    if (!orb) {
        // Toward it until the fight's answers take over.
        if (!fightFoes(way)) {
            hold({arrow});
            frames(4);
        }
    } else if (std::abs(dx) > 12) {
        // Up to it, the arrow let go early enough that the slide ends there.
        const Float slide = std::abs(p->vx) * 0.7 / 0.3;
        if (std::abs(dx) > slide + 8) hold({arrow});
        else releaseKeys();
        frame();
    } else if (target->state == Sprites::STATE_ACTIVE && p->y - target->y > ORB_HOP &&
               !Map::solid(Map::xToColumn(p->x), Map::yToRow(p->y) - 1) &&
               !Map::solid(Map::xToColumn(p->x), Map::yToRow(p->y) - 2) &&
               !Map::solid(Map::xToColumn(p->x), Map::yToRow(p->y) - 3)) {
        // A hop straight up, under open sky, into the orb.
        releaseKeys();
        hold({JUMP});
        frames(8);
        releaseKeys();
        for (Int wait = 0; wait < 2 * SECONDS && frame() == Status::DONE; ++wait) {
            auto q = player();
            if (!q || (standing(*q) && wait > 2)) break;
        }
    } else {
        releaseKeys();
        frame();
    }
    spentOn[target.get()] += std::max(1, play.frameCount() - start);
    return true;
}

LevelRunner::Status LevelRunner::swimOut(std::size_t index, std::optional<Float> aim) {
    Status status = Status::DONE;
    for (Int attempt = 0; attempt < 3 && status == Status::DONE; ++attempt) {
        auto p = player();
        if (!p || p->state != Sprites::STATE_SWIMMING) break;
        const Float toward = aim ? *aim : swimAim(*route, index, p->x, p->y);
        const Int arrow = toward > p->x ? KeyCodes::RIGHT : KeyCodes::LEFT;
        // Up and toward it until out of the water, the arrow held on until
        // the feet are down (or the water is met again).
        hold({KeyCodes::UP, arrow});
        for (Int spent = 0; status == Status::DONE && spent < 5 * SECONDS; ++spent) {
            status = frame();
            p = player();
            if (!p || p->state != Sprites::STATE_SWIMMING) break;
        }
        hold({arrow});
        for (Int spent = 0; status == Status::DONE && spent < 3 * SECONDS; ++spent) {
            p = player();
            if (!p || standing(*p) || p->state == Sprites::STATE_SWIMMING) break;
            status = frame();
        }
        releaseKeys();
    }
    return status;
}

Float LevelRunner::swimAim(const Route& route, std::size_t index, Float x, Float y) {
    const RouteStep& step = route.steps[std::min(index, route.steps.size() - 1)];
    // A start higher over the water than a leap out of it reaches (a ledge
    // three tiles over a pool, its jump fallen short) is not swum back to:
    // as a person does, the swimmer goes on to the first landing of the
    // route from there that a leap reaches (the far bank past a row of such
    // ledges), and takes the route up there.
    if (!leapReaches(x, y, step.row)) {
        for (std::size_t i = std::min(index, route.steps.size() - 1); i < route.steps.size(); ++i) {
            const RouteStep& on = route.steps[i];
            if (on.what != Do::WALK && leapReaches(x, y, Map::yToRow(on.toY))) return on.toX;
        }
    }
    // Else the nearer end of the step: where it starts, or where it lands
    // (a jump over the pool fallen short).
    return std::abs(step.toX - x) < std::abs(step.x - x) && step.what != Do::WALK ? step.toX : step.x;
}

Int LevelRunner::climbBack(std::size_t index) {
    const std::size_t at = std::min(index, route->steps.size() - 1);
    const RouteStep& step = route->steps[at];
    // Where the way back leads: where the step begins; fallen off a vine
    // into the ditch under it, the ground the jump into its rope was made
    // from, as a person climbs out to swing again (the rope's own place lies
    // over the ditch, and hops toward it never left the ditch's floor).
    const bool offAVine = step.what == Do::VINE && at > 0;
    const Float backX = offAVine ? route->steps[at - 1].x : step.x;
    // A swim of the route (this step's or the next) through the water the
    // player is in: taken up from where the player swims.
    auto swimHere = [&]() -> Int {
        auto p = player();
        if (!p || !p->inWater) return -1;
        for (std::size_t i = index; i < std::min(index + 2, route->steps.size()); ++i) {
            const RouteStep& swim = route->steps[i];
            if (swim.what == Do::SWIM && !waterWay(p->x, p->y, swim.x, swim.y).empty()) return static_cast<Int>(i);
        }
        return -1;
    };
    for (Int hop = 0; hop < 3; ++hop) {
        auto p = player();
        if (!p) return -1;
        if (!standing(*p)) break;
        // Landed short of the move's landing on ground as high as where it
        // began (a jump that fell short onto a pillar between): on from
        // there toward the landing, as a person jumps again; else back to
        // where the step begins, out of the ditch it fell into.
        // A person who came down short of a drop's landing, on ground below
        // where the drop began, goes on toward the landing too.
        const bool dropped = newcomer && newcomer->person() && step.toY > step.y;
        const bool fellShort = step.what == Do::MOVE && (p->x - step.x) * (step.toX - step.x) > 0 &&
                            std::abs(p->x - step.x) < std::abs(step.toX - step.x) &&
                            (feetRow(*p) <= step.row || dropped);
        const Float aim = fellShort ? step.toX : backX;
        const Int arrow = aim > p->x ? KeyCodes::RIGHT : KeyCodes::LEFT;
        // The jump key held to the top of the jump, for its full height.
        hold({arrow, JUMP});
        Status status = frames(CLIMB_HOLD);
        hold({arrow});
        // Down in the water of a swim of the route: the arrow let go there.
        for (Int spent = 0; status == Status::DONE && spent < 3 * SECONDS; ++spent) {
            status = frame();
            p = player();
            if (!p || (spent > 2 && standing(*p)) || swimHere() >= 0) break;
        }
        releaseKeys();
        if (status != Status::DONE) return -1;
        const Int swim = swimHere();
        if (swim >= 0) return swim;
        const Int resume = stepUnderPlayer();
        if (resume >= 0) return resume;
    }
    // Still off it: as a person gets out of a ditch whose wall a running
    // hop slides down, or off a trampoline that keeps throwing it up. Off a
    // wall first, down to the feet, steering for the step while in the air;
    // then a hop straight up, the arrow held from the top of its rise, toward
    // where the step begins and then toward where it lands.
    const Float aims[2] = {backX, step.what == Do::WALK ? step.x : step.toX};
    for (Int hop = 0; hop < 4; ++hop) {
        const Float aim = aims[hop % 2];
        auto p = player();
        if (!p) return -1;
        if (p->state == Sprites::STATE_SWIMMING && swimOut(index, aim) != Status::DONE) return -1;
        p = player();
        if (!p) return -1;
        if (p->state == Sprites::STATE_WALL_SLIDE) {
            // The slide faces away from its wall: that arrow lets go.
            hold({p->facing > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT});
            for (Int spent = 0; spent < SECONDS && player() && player()->state == Sprites::STATE_WALL_SLIDE; ++spent) {
                if (frame() != Status::DONE) return -1;
            }
            releaseKeys();
        }
        // In the air, steered for a tile beyond the aim: clear of a trampoline
        // beside it that would throw the player up again.
        const Float beyond = aim + (aim > player()->x ? 1 : -1) * Map::TILE_SIZE;
        for (Int spent = 0; spent < 4 * SECONDS && player() && !standing(*player()); ++spent) {
            p = player();
            if (p->state == Sprites::STATE_WALL_SLIDE || p->state == Sprites::STATE_SWIMMING) break;
            if (std::abs(beyond - p->x) > 10) hold({beyond > p->x ? KeyCodes::RIGHT : KeyCodes::LEFT});
            else releaseKeys();
            if (frame() != Status::DONE) return -1;
        }
        releaseKeys();
        p = player();
        if (!p) return -1;
        if (standing(*p)) {
            const Int resume = stepUnderPlayer();
            if (resume >= 0) return resume;
        } else {
            continue;
        }
        // Along the ground to a wall it ends at, to hop over that; a ground
        // that ends at a drop is hopped from where the player stands.
        Float from = 0, to = 0;
        if (groundSpan(*p, from, to)) {
            const Int way = aim > p->x ? 1 : -1;
            const Float end = way > 0 ? to : from;
            if (Map::solid(Map::xToColumn(end + way * (GROUND_MARGIN + 10)), feetRow(*p))) {
                hold({way > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT});
                for (Int spent = 0; spent < 5 * SECONDS && player() && (player()->x - end) * way < 0; ++spent) {
                    if (frame() != Status::DONE) return -1;
                }
                releaseKeys();
                if (frames(6) != Status::DONE) return -1;
                p = player();
                if (!p || !standing(*p)) continue;
            }
        }
        const Int arrow = aim > p->x ? KeyCodes::RIGHT : KeyCodes::LEFT;
        hold({JUMP});
        Status status = Status::DONE;
        for (Int spent = 0; status == Status::DONE && spent < CLIMB_HOLD; ++spent) {
            p = player();
            if (p && p->vy > -3) hold({arrow, JUMP});
            status = frame();
        }
        hold({arrow});
        for (Int spent = 0; status == Status::DONE && spent < 3 * SECONDS; ++spent) {
            status = frame();
            p = player();
            if (!p || (standing(*p) && spent > 2) || p->state == Sprites::STATE_WALL_SLIDE) break;
        }
        releaseKeys();
        if (status != Status::DONE) return -1;
        const Int resume = stepUnderPlayer();
        if (resume >= 0) return resume;
    }
    return -1;
}

// ---------------------------------------------------------------- lasers

namespace {

// Whether a laser block fires in any frame from `from` to `to` frames from
// now: its cycle (start delay, rest, charge, shot) played forward from its
// state now.
bool firesBetween(const LaserBlock& laser, Int from, Int to) {
    Int delay = laser.startDelay, state = laser.state, timer = laser.timer;
    for (Int k = 0; k <= to; ++k) {
        if (k >= from && state == Sprites::STATE_ACTIVE) return true;
        const Int before = delay;
        if (delay > 0) --delay;
        if (before > 1) continue;
        if (state == Sprites::STATE_IDLE) {
            if (timer-- <= 1) {
                state = Sprites::STATE_ANTICIPATION;
                timer = LaserBlock::CHARGE_FRAMES;
            }
        } else if (state == Sprites::STATE_ANTICIPATION) {
            if (timer-- <= 1) state = Sprites::STATE_ACTIVE, timer = laser.duration;
        } else if (state == Sprites::STATE_ACTIVE) {
            if (timer-- <= 1) state = Sprites::STATE_IDLE, timer = laser.interval;
        } else {
            return false;
        }
    }
    return false;
}

using Box = LevelRunner::Box;

// The line a laser block's beam kills along, from the block's centre to
// the centre of the cell that stops it; none for a block without a way.
std::optional<Box> beamOf(const LaserBlock& laser) {
    if (laser.xDir == 0 && laser.yDir == 0) return std::nullopt;
    const Float length = laser.tileDist * static_cast<Float>(Map::TILE_SIZE);
    const Float x0 = laser.x, y0 = laser.y;
    const Float x1 = x0 + laser.xDir * length, y1 = y0 + laser.yDir * length;
    return Box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

std::vector<std::pair<const LaserBlock*, Box>> beams() {
    std::vector<std::pair<const LaserBlock*, Box>> found;
    for (const auto& object : Sprites::sprite) {
        auto laser = std::dynamic_pointer_cast<LaserBlock>(object);
        if (!laser || laser->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        if (auto beam = beamOf(*laser)) found.emplace_back(laser.get(), *beam);
    }
    return found;
}

}  // namespace

bool LevelRunner::laserAhead(Int way, Float toX) const {
    auto p = player();
    if (!p) return false;
    const Float top = p->y - p->height, bottom = p->y;
    const Float speed = Player().runSpeed;
    for (const auto& [laser, beam] : beams()) {
        if (beam.bottom <= top || beam.top >= bottom) continue;
        const Float near = way > 0 ? beam.left : beam.right;
        const Float ahead = way > 0 ? beam.left - (p->x + p->width / 2.0) : (p->x - p->width / 2.0) - beam.right;
        if (ahead <= 0 || ahead > LASER_LOOK || (toX - near) * way <= 0) continue;
        const Float across = ahead + (beam.right - beam.left) + p->width;
        Int need = static_cast<Int>(std::ceil(across / speed)) + LASER_SLACK;
        if (newcomer) need -= reactionNow;
        if (firesBetween(*laser, 0, std::max<Int>(0, need))) return true;
    }
    return false;
}

LevelRunner::Status LevelRunner::waitOutLasers(const RouteStep& step) {
    for (Int spent = 0; spent < LASER_WAIT; ++spent) {
        auto p = player();
        if (!p) return Status::DIED;
        const Float left = std::min(step.x, step.toX) - p->width / 2.0;
        const Float right = std::max(step.x, step.toX) + p->width / 2.0;
        const Float top = std::min(step.y, step.toY) - p->height - JUMP_RISE;
        const Float bottom = std::max(step.y, step.toY);
        const Float way = step.toX - step.x;
        bool clear = true;
        for (const auto& [laser, beam] : beams()) {
            if (beam.right < left || beam.left > right || beam.bottom <= top || beam.top >= bottom) continue;
            // The frames in which the player is over the beam: for a beam
            // across the way, about where the move's even progress from x
            // to toX meets it, give or take LASER_SLACK and the run-up; for
            // a beam along it, the whole move.
            Int from = 0, to = step.frames;
            if (beam.right - beam.left < 1 && std::abs(way) >= Map::TILE_SIZE) {
                const Float share = std::clamp((beam.left - step.x) / way, 0.0, 1.0);
                const Int at = static_cast<Int>(share * step.frames);
                from = std::max<Int>(0, at - 2 * LASER_SLACK);
                to = at;
            }
            to += LASER_SLACK;
            if (newcomer) to = std::max(from, to - reactionNow);
            if (firesBetween(*laser, from, to)) clear = false;
        }
        if (clear) return Status::DONE;
        releaseKeys();
        const Status status = frame();
        if (status != Status::DONE) return status;
    }
    return fail("the lasers over the move from x " + std::to_string(std::lround(step.x)) + " never rested");
}

// ---------------------------------------------------------------- axes and barrels

namespace {

// The reach of a swinging axe's blade from its pivot: the blade's middle
// turns at SwingingAxe::BLADE_REACH, its box half a blade wide about it.
constexpr Float BLADE_HALF = SwingingAxe::BLADE_SIZE / 2.0;
constexpr Float BLADE_OUTER = SwingingAxe::BLADE_REACH + BLADE_HALF;
// Boxes count as meeting when nearer than this: the person's margin.
constexpr Float HAZARD_MARGIN = 6;
// A walk from rest picks up speed over its first frames: it trails a steady
// run by this many pixels (the reach table's run-up: 79 of 87 pixels in 14
// frames), and the player may be as far as this behind where a steady run
// would put it.
constexpr Float RUN_LAG = 10;
constexpr Float RUN_LAG_SPREAD = 14;
// A jump from standing, the key held to the top: the speed it leaves the
// ground with and the pull it rises and falls by.
constexpr Float HOP_SPEED = 13;
constexpr Float HOP_PULL = 0.48;

Box boxAround(Float x, Float y, Float halfWidth, Float halfHeight) {
    return Box{x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
}

bool meet(const Box& a, const Box& b, Float margin = HAZARD_MARGIN) {
    return a.left < b.right + margin && b.left < a.right + margin && a.top < b.bottom + margin &&
           b.top < a.bottom + margin;
}

// The square a blade can sweep about its axe's pivot.
Box reachOf(const SwingingAxe& axe) { return boxAround(axe.x, axe.y + axe.vo, BLADE_OUTER, BLADE_OUTER); }

// The blade's box at the axe angle `angle`, as the axe places it.
Box bladeAt(const SwingingAxe& axe, Float angle) {
    const Float x = axe.x + std::cos(angle - Utils::DEGREES_90) * SwingingAxe::BLADE_REACH;
    const Float y = axe.y + axe.vo + std::sin(angle - Utils::DEGREES_90) * SwingingAxe::BLADE_REACH;
    return boxAround(x, y, BLADE_HALF, BLADE_HALF);
}

// The player's box with its feet at (x, y).
Box bodyAt(const Player& p, Float x, Float y) { return Box{x - p.width / 2.0, y - p.height, x + p.width / 2.0, y}; }

// How high a jump from standing has carried the feet `t` frames after its
// press.
Float hopHeight(Int t) {
    Float height = 0, speed = -HOP_SPEED;
    for (Int k = 1; k < t; ++k) {
        height -= speed;
        speed += HOP_PULL;
        if (height <= 0) return 0;
    }
    return std::max<Float>(0, height);
}

bool solidAt(Float x, Float y) { return Map::solid(Map::xToColumn(x), Map::yToRow(y)); }

// Where a rolling barrel will be, frame by frame, as a person sees it roll:
// its speed carries it on, it falls as it bounds, bounces off the ground (a
// fast fall back up at the barrel's own bounce) and turns at a wall, until
// its life runs out.
// From `start` frames on (empty boxes far off before), for `life` frames at
// most.
std::vector<Box> flightFrom(Float x, Float y, Float vx, Float vy, Float weight, Float half, Float halfHeight, Int life,
                            Int frames, Int start = 0) {
    std::vector<Box> flight;
    for (Int t = 0; t < std::min(start, frames); ++t) flight.push_back(Box{-1e9, -1e9, -1e9, -1e9});
    const Int last = std::min<Int>(frames, start + std::max<Int>(0, life));
    for (Int t = static_cast<Int>(flight.size()); t < last; ++t) {
        vy += weight;
        const Float side = x + vx + (vx > 0 ? half : -half);
        if (solidAt(side, y - halfHeight + 4) || solidAt(side, y) || solidAt(side, y + halfHeight - 4)) {
            vx = -vx;
        } else {
            x += vx;
        }
        const Float edge = y + vy + (vy > 0 ? halfHeight : -halfHeight);
        if (solidAt(x - half + 4, edge) || solidAt(x, edge) || solidAt(x + half - 4, edge)) {
            const Float row = static_cast<Float>(Map::yToRow(edge) * Map::TILE_SIZE);
            y = vy > 0 ? row - halfHeight - 0.01 : row + Map::TILE_SIZE + halfHeight + 0.01;
            const Int direction = vy > 0 ? 1 : -1;
            vy = std::abs(vy) > Barrel::MAX_BOUNCE ? -Barrel::MAX_BOUNCE * direction : -vy;
        } else {
            y += vy;
        }
        flight.push_back(boxAround(x, y, half, halfHeight));
    }
    return flight;
}

std::vector<Box> barrelFlight(const Barrel& barrel, Int frames) {
    return flightFrom(barrel.x, barrel.y, barrel.vx, barrel.vy, barrel.weight, barrel.width / 2.0, barrel.height / 2.0,
                      barrel.timer, frames);
}

// The objects of one kind in the table that are not being cleared.
template <typename Kind>
std::vector<std::shared_ptr<Kind>> liveOf() {
    std::vector<std::shared_ptr<Kind>> found;
    for (const auto& object : Sprites::sprite) {
        auto kind = std::dynamic_pointer_cast<Kind>(object);
        if (kind && kind->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) found.push_back(kind);
    }
    return found;
}

std::vector<std::shared_ptr<BarrelThrower>> liveThrowers() { return liveOf<BarrelThrower>(); }
std::vector<std::shared_ptr<Barrel>> liveBarrels() { return liveOf<Barrel>(); }
std::vector<std::shared_ptr<SwingingAxe>> liveAxes() { return liveOf<SwingingAxe>(); }

}  // namespace

void LevelRunner::watchAxes() {
    // The angle each axe shows and how far it turned since the frame
    // before: a person sees the blade and the speed of its swing.
    for (const auto& axe : liveAxes()) {
        auto last = axeAngles.find(axe.get());
        axeTurns[axe.get()] = last == axeAngles.end() ? 0 : axe->rotation - last->second;
        axeAngles[axe.get()] = axe->rotation;
    }
}

bool LevelRunner::bladeMeets(const std::function<Box(Int)>& bodyAtFrame, Int from, Int to, bool skipReached) const {
    auto p = player();
    if (!p) return false;
    for (const auto& axe : liveAxes()) {
        const Box reach = reachOf(*axe);
        if (skipReached && meet(reach, bodyAt(*p, p->x, p->y), 0)) continue;
        auto turn = axeTurns.find(axe.get());
        // An axe not yet seen to turn is judged a frame later.
        if (turn == axeTurns.end()) return true;
        for (Int t = from; t <= to; ++t) {
            const Box body = bodyAtFrame(t);
            if (!meet(reach, body, 0)) continue;
            if (meet(bladeAt(*axe, axe->rotation + turn->second * t), body)) return true;
        }
    }
    return false;
}

bool LevelRunner::bladeAhead(Int way, Float toX) const {
    auto p = player();
    if (!p) return false;
    const Float speed = Player().runSpeed;
    const Float front = p->x + way * p->width / 2.0;
    for (const auto& axe : liveAxes()) {
        const Box reach = reachOf(*axe);
        // Only a blade that sweeps the walk's band, ahead, before the walk's
        // end: the player stops short of it, out of its reach.
        if (reach.bottom <= p->y - p->height || reach.top >= p->y) continue;
        if (meet(reach, bodyAt(*p, p->x, p->y), 0)) continue;
        const Float near = way > 0 ? reach.left : reach.right;
        const Float ahead = (near - front) * way;
        if (ahead < 0 || ahead > BLADE_LOOK || (toX - near) * way <= 0) continue;
        // Across: until the player's back is past the reach's far side.
        const Float far = way > 0 ? reach.right : reach.left;
        const Float across = std::abs(far - p->x) + p->width;
        Int need = static_cast<Int>(std::ceil((across + RUN_LAG + RUN_LAG_SPREAD) / speed));
        if (newcomer) need -= reactionNow;
        const Float x0 = p->x, feet = p->y;
        auto body = [&](Int t) {
            const Float ahead1 = std::max<Float>(0, speed * t - RUN_LAG);
            const Float ahead0 = std::max<Float>(0, speed * t - RUN_LAG - RUN_LAG_SPREAD);
            Box b = bodyAt(*p, x0 + way * ahead1, feet);
            const Box trail = bodyAt(*p, x0 + way * ahead0, feet);
            b.left = std::min(b.left, trail.left);
            b.right = std::max(b.right, trail.right);
            return b;
        };
        if (bladeMeets(body, 0, std::max<Int>(0, need), true)) return true;
    }
    return false;
}

LevelRunner::Status LevelRunner::waitOutBlades(const RouteStep& step) {
    for (Int spent = 0; spent < BLADE_WAIT; ++spent) {
        auto p = player();
        if (!p) return Status::DIED;
        // The move's path as a column that rises as high as a jump may, at
        // the move's even progress from x to toX, give or take the run-up.
        const Float top = std::min(step.y, step.toY) - p->height - JUMP_RISE;
        const Float bottom = std::max(step.y, step.toY);
        const Float way = step.toX - step.x;
        const Int frames = std::max<Int>(1, step.frames);
        auto body = [&](Int t) {
            const Float share1 = std::clamp(static_cast<Float>(t) / frames, 0.0, 1.0);
            const Float share0 = std::clamp(static_cast<Float>(t - 2 * LASER_SLACK) / frames, 0.0, 1.0);
            const Float a = step.x + way * share0, b = step.x + way * share1;
            return Box{std::min(a, b) - p->width / 2.0, top, std::max(a, b) + p->width / 2.0, bottom};
        };
        Int to = frames + LASER_SLACK;
        if (newcomer) to = std::max<Int>(0, to - reactionNow);
        // An axe whose reach takes in the spot the move starts from is no
        // place to wait in: the move goes (the maps leave a safe spot before
        // each axe).
        if (!bladeMeets(body, 0, to, true)) return Status::DONE;
        releaseKeys();
        const Status status = frame();
        if (status != Status::DONE) return status;
    }
    return fail("the axes over the move from x " + std::to_string(std::lround(step.x)) + " never swung clear");
}

Int LevelRunner::barrelMeets(const std::vector<std::vector<Box>>& flights, const std::function<Box(Int)>& bodyAtFrame,
                             Int upTo) {
    Int first = -1;
    for (const auto& flight : flights) {
        const Int last = std::min<Int>(upTo, static_cast<Int>(flight.size()));
        for (Int t = 0; t < last && (first < 0 || t + 1 < first); ++t) {
            if (meet(flight[static_cast<std::size_t>(t)], bodyAtFrame(t + 1))) first = t + 1;
        }
    }
    return first;
}

bool LevelRunner::dodgeBarrels(Int way) {
    auto p = player();
    if (!p || !standing(*p)) return false;
    if (p->state != Sprites::STATE_IDLE && p->state != Sprites::STATE_JUMPING) return false;
    std::vector<std::vector<Box>> flights;
    for (const auto& barrel : liveBarrels()) {
        // Only the barrels near enough to meet the player in the frames
        // looked ahead.
        if (std::abs(barrel->x - p->x) > BARREL_LOOK) continue;
        flights.push_back(barrelFlight(*barrel, BARREL_FRAMES));
    }
    if (flights.empty()) {
        barrelPlan.reset();
        return false;
    }
    const Float x0 = p->x, feet = p->y, speed = Player().runSpeed;
    Float from = x0, to = x0;
    if (!groundSpan(*p, from, to)) from = to = x0;
    auto walked = [&](Int t, Int dir) {
        const Float x = x0 + dir * std::max<Float>(0, speed * t - RUN_LAG);
        return std::clamp(x, std::min(from, x0), std::max(to, x0));
    };
    // A plan: after `wait` frames standing, `act`: 0 stand on, 1 a hop on the
    // spot, 2 a walk toward -1 or 1, 3 a running hop that way.
    struct Plan {
        Int wait = 0, act = 0, dir = 0;
    };
    auto bodyFor = [&](const Plan& plan) {
        return [&, plan](Int t) {
            const Int s = t - plan.wait;
            if (s <= 0 || plan.act == 0) return bodyAt(*p, x0, feet);
            const Float x = plan.act >= 2 ? walked(s, plan.dir) : x0;
            const Float y = plan.act == 1 || plan.act == 3 ? feet - hopHeight(s) : feet;
            Box b = bodyAt(*p, x, y);
            if (plan.act >= 2) {
                const Float back = x - plan.dir * RUN_LAG_SPREAD;
                b.left = std::min(b.left, back - p->width / 2.0);
                b.right = std::max(b.right, back + p->width / 2.0);
            }
            return b;
        };
    };
    // A plan is clear when no barrel meets it until the barrel at hand is
    // dealt with; a later one is answered when it comes.
    // A running hop lands where a steady run would carry the player while it
    // is up: only on the ground it stands on, never over its edge.
    // A walk needs room to walk on.
    auto landsOnTheGround = [&](const Plan& plan) {
        if (plan.act == 2) return (plan.dir > 0 ? to - x0 : x0 - from) >= BARREL_ROOM;
        Int air = 2;
        while (hopHeight(air) > 0 || air < 3) ++air;
        const Float x = x0 + plan.dir * (speed * air);
        return plan.act != 3 || (x >= from && x <= to);
    };
    auto clear = [&](const Plan& plan) {
        return landsOnTheGround(plan) && barrelMeets(flights, bodyFor(plan), plan.wait + BARREL_PLAN) < 0;
    };
    // The walk on as it goes (or the stand), first: a barrel it meets only
    // later is answered when it comes nearer.
    const Int meeting = barrelMeets(flights, bodyFor(way != 0 ? Plan{0, 2, way} : Plan{0, 0, 0}), BARREL_FRAMES);
    if (meeting < 0 || meeting > BARREL_SOON) {
        barrelPlan.reset();
        return false;
    }
    const Int now = play.frameCount();
    if (!barrelPlan || newcomer == nullptr) {
        std::optional<Plan> best;
        if (way != 0 && clear(Plan{0, 0, 0})) best = Plan{0, 0, 0};
        for (Int wait = 0; !best && wait <= BARREL_WAIT; ++wait) {
            for (const Plan plan : {Plan{wait, 1, 0}, Plan{wait, 2, way == 0 ? 1 : way}, Plan{wait, 3, way == 0 ? 1 : way},
                                    Plan{wait, 2, way == 0 ? -1 : -way}, Plan{wait, 3, way == 0 ? -1 : -way}}) {
                if (clear(plan)) {
                    best = plan;
                    break;
                }
            }
        }
        if (!best || best->act == 0) {
            // Standing: the barrel passes over, or no dodge is clear yet.
            barrelPlan.reset();
            releaseKeys();
            frame();
            return true;
        }
        // The newcomer acts on a person's timing, a frame or two early or
        // late (and keeps to that moment).
        const Int at = now + std::max<Int>(0, best->wait + pressTiming());
        barrelPlan = BarrelPlan{at, best->act, best->dir};
    }
    const BarrelPlan plan = *barrelPlan;
    if (now < plan.at) {
        // Standing, the barrel to pass or the moment to come.
        releaseKeys();
        frame();
        return true;
    }
    barrelPlan.reset();
    if (std::getenv("LEVELRUNNER_LOG")) {
        std::printf("    a barrel dodged: %s at x %ld\n", plan.act == 1 ? "a hop" : plan.act == 2 ? "a walk" : "a running hop",
                    std::lround(p->x));
        std::fflush(stdout);
    }
    const Int arrow = plan.dir > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT;
    if (plan.act == 1) hold({JUMP});
    else if (plan.act == 3) hold({arrow, JUMP});
    else hold({arrow});
    Status status = Status::DONE;
    for (Int spent = 0; status == Status::DONE && spent < BARREL_FRAMES; ++spent) {
        if (plan.act != 2 && spent == CLIMB_HOLD) hold(plan.act == 3 ? std::set<Int>{arrow} : std::set<Int>{});
        status = frame();
        auto q = player();
        if (!q) break;
        if (plan.act != 2 && spent > 2 && standing(*q)) break;
        if (plan.act == 2) {
            // The walk goes on until standing where it is would be safe from
            // the barrels near, or the ground ends.
            std::vector<std::vector<Box>> near;
            for (const auto& barrel : liveBarrels()) {
                if (std::abs(barrel->x - q->x) <= BARREL_LOOK) near.push_back(barrelFlight(*barrel, BARREL_SOON));
            }
            const Box here = bodyAt(*q, q->x, q->y);
            if (barrelMeets(near, [&](Int) { return here; }, BARREL_SOON) < 0) break;
            if (plan.dir > 0 ? q->x >= to : q->x <= from) break;
        }
    }
    releaseKeys();
    return true;
}

void LevelRunner::watchThrowers() {
    // A barrel seen leaving a thrower's hands (beside it, on its way up in
    // its first frame): the frame of each throw, whose rhythm a person who
    // watches the thrower learns.
    const auto throwers = liveThrowers();
    for (const auto& barrel : liveBarrels()) {
        if (barrel->vy > -BARREL_THROW_UP + 1) continue;
        for (const auto& thrower : throwers) {
            if (std::abs(barrel->x - thrower->x) <= std::abs(barrel->vx) + 0.5 &&
                std::abs(barrel->y - (thrower->y - thrower->height / 2)) < thrower->height) {
                auto& seen = throwsSeen[thrower.get()];
                if (seen.empty() || seen.back() != play.frameCount()) seen.push_back(play.frameCount());
            }
        }
    }
}

void LevelRunner::thrownAhead(std::vector<std::vector<Box>>& flights, Int frames) const {
    const Int now = play.frameCount();
    for (const auto& thrower : liveThrowers()) {
        auto seen = throwsSeen.find(thrower.get());
        std::vector<Int> throws;
        if (seen != throwsSeen.end() && seen->second.size() >= 2) {
            // Its rhythm, as watched: the throws to come, a throw's time
            // apart.
            const Int last = seen->second.back();
            const Int cycle = last - seen->second[seen->second.size() - 2];
            if (cycle >= BarrelThrower::WIND_UP)
                for (Int at = last + cycle; at <= now + frames; at += cycle) throws.push_back(at - now);
        } else if (thrower->frame == 0) {
            // Not yet watched: one that shows its wind-up throws in the second
            // to come.
            for (Int at = 0; at <= BarrelThrower::WIND_UP; at += BarrelThrower::WIND_UP / 4) throws.push_back(at);
        }
        for (Int at : throws) {
            if (at < 0) continue;
            flights.push_back(flightFrom(thrower->x, thrower->y - thrower->height / 2, 6.0 * thrower->facing,
                                         -BARREL_THROW_UP, 0.5, 40, 40, Barrel::LIFE, frames, at));
        }
    }
}

LevelRunner::Status LevelRunner::waitOutBarrels(const RouteStep& step, bool& moved, Int until) {
    moved = false;
    // Until `until` the runner waits for room for this move and the next
    // one and counts the barrels the throwers will throw; then, as long
    // again, only for the barrels in the air across this move.
    for (Int spent = 0; play.frameCount() < until + BARREL_MOVE_WAIT; ++spent) {
        const bool strict = play.frameCount() < until;
        auto p = player();
        if (!p) return Status::DIED;
        const Float x0 = p->x;
        if (dodgeBarrels(0)) {
            if (died()) return Status::DIED;
            auto q = player();
            if (!q) return Status::DIED;
            if (std::abs(q->x - x0) > AT_START) {
                moved = true;
                return Status::DONE;
            }
            continue;
        }
        // No barrel across the move's path while the move is played: its
        // column, as high as a jump may rise, at its even progress; and where
        // the route goes on from the landing with another move, across that
        // one's column too until it is played, as a person crosses a cleft
        // and the step past it between two barrels.
        const Float top = std::min(step.y, step.toY) - p->height - JUMP_RISE;
        const Float bottom = std::max(step.y, step.toY);
        const Float way = step.toX - step.x;
        const Int frames = std::max<Int>(1, step.frames);
        const RouteStep* then = stepNow + 1 < route->steps.size() ? &route->steps[stepNow + 1] : nullptr;
        const bool goesOn =
            strict && then && then->what == Do::MOVE && then->row >= 0 && &route->steps[stepNow] == &step;
        const Int upTo = frames + LASER_SLACK + (goesOn ? then->frames + BARREL_SETTLE : 0);
        Box next{};
        if (goesOn) {
            next = Box{std::min(then->x, then->toX) - p->width / 2.0, std::min(then->y, then->toY) - p->height - JUMP_RISE,
                       std::max(then->x, then->toX) + p->width / 2.0, std::max(then->y, then->toY)};
        }
        std::vector<std::vector<Box>> flights;
        for (const auto& barrel : liveBarrels()) flights.push_back(barrelFlight(*barrel, upTo));
        if (strict) thrownAhead(flights, upTo);
        auto body = [&](Int t) {
            if (goesOn && t > frames + LASER_SLACK) return next;
            const Float share1 = std::clamp(static_cast<Float>(t) / frames, 0.0, 1.0);
            const Float share0 = std::clamp(static_cast<Float>(t - 2 * LASER_SLACK) / frames, 0.0, 1.0);
            const Float a = step.x + way * share0, b = step.x + way * share1;
            return Box{std::min(a, b) - p->width / 2.0, top, std::max(a, b) + p->width / 2.0, bottom};
        };
        if (barrelMeets(flights, body, upTo) < 0) {
            if (std::getenv("LEVELRUNNER_LOG") && spent > 0) {
                std::printf("    the barrels let the move go after %d frames\n", spent);
                std::fflush(stdout);
            }
            return Status::DONE;
        }
        releaseKeys();
        const Status status = frame();
        if (status != Status::DONE) return status;
    }
    // No way between the barrels seen for a while: a person goes anyway.
    if (std::getenv("LEVELRUNNER_LOG")) {
        std::printf("    no way between the barrels: the move goes anyway\n");
        std::fflush(stdout);
    }
    return Status::DONE;
}

// ---------------------------------------------------------------- steps

LevelRunner::Status LevelRunner::walkTo(Float x, Int facing) {
    // Facing a way, the player stops one tap short of x, then taps that way:
    // a tap of one frame carries it 6.25 pixels (the run's speed) and turns
    // it, whatever its state.
    const Float tap = Player().runSpeed;
    for (Int attempt = 0; attempt < 4; ++attempt) {
        const Float first = facing == 0 ? x : x - facing * tap;
        Status status = approach(first, facing == 0 ? AT_START : tap / 2 - 0.05);
        if (status != Status::DONE || facing == 0) return status;
        auto p = player();
        if (!p) return Status::DIED;
        if (std::abs(p->x - x) <= AT_START && p->facing == facing) return Status::DONE;
        hold({facing > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT});
        status = frame();
        releaseKeys();
        for (Int spent = 0; status == Status::DONE && spent < SECONDS; ++spent) {
            p = player();
            if (!p) return Status::DIED;
            if (std::abs(p->vx) < 0.05) break;
            status = frame();
        }
        if (status != Status::DONE) return status;
        p = player();
        if (p && std::abs(p->x - x) <= AT_START && p->facing == facing) return Status::DONE;
    }
    return fail("could not stand at x " + std::to_string(std::lround(x)) + " facing " + (facing > 0 ? "right" : "left"));
}

LevelRunner::Status LevelRunner::approach(Float x, Float within) {
    Int still = 0;
    Float lastX = -1e9;
    // Half a minute for the fights, waits and hops on the way, on top of
    // the run there: a long walk is not cut short.
    auto start = player();
    const Int limit = 30 * SECONDS + (start ? static_cast<Int>(std::abs(x - start->x) / Player().runSpeed) : 0);
    for (Int spent = 0; spent < limit; ++spent) {
        auto p = player();
        if (!p) return Status::DIED;
        if (!standing(*p) && p->state != Sprites::STATE_ENTER_LEVEL) {
            // Fell or was knocked off the ground: the route goes on from
            // where the player lands. Thrown up by a trampoline it walked
            // onto (stepping in a fight, a foe's blow), with the arrow held
            // toward the top past it, as a person does: let go, it would
            // bounce on it over and over.
            releaseKeys();
            if (trampolineUnder()) {
                const Status status = bounceToTop(stepNow);
                if (status != Status::DONE) return status;
            }
            for (Int wait = 0; wait < 5 * SECONDS && player() && !standing(*player()); ++wait) {
                const Status status = frame();
                if (status != Status::DONE) return status;
            }
            return Status::OFF_ROUTE;
        }
        if (p->state != Sprites::STATE_IDLE && p->state != Sprites::STATE_JUMPING) {
            // Knocked back, swinging the sword, pulling a lever: wait.
            releaseKeys();
            const Status status = frame();
            if (status != Status::DONE) return status;
            continue;
        }
        if (fightOrCollect() || fightFoes(x > p->x ? 1 : -1)) continue;
        const Float dx = x - p->x;
        if (std::abs(dx) > within && dodgeBarrels(dx > 0 ? 1 : -1)) continue;
        if (std::abs(dx) <= within && std::abs(p->vx) < 0.05) {
            releaseKeys();
            return Status::DONE;
        }
        const Int arrow = dx > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT;
        if (std::abs(dx) > within && laserAhead(dx > 0 ? 1 : -1, x)) {
            // A beam ahead that would fire on the way across: waited out
            // short of it.
            releaseKeys();
            const Status status = frame();
            if (status != Status::DONE) return status;
            continue;
        }
        if (std::abs(dx) > within && bladeAhead(dx > 0 ? 1 : -1, x)) {
            // An axe's blade that would sweep the walk on the way across:
            // waited out short of its reach.
            releaseKeys();
            const Status status = frame();
            if (status != Status::DONE) return status;
            continue;
        }
        if (std::abs(dx) > within && mineAhead(dx > 0 ? 1 : -1, x)) {
            const Status status = hopOver(arrow);
            if (status != Status::DONE) return status;
            continue;
        }
        // The arrow is let go once the run's slide carries the player there:
        // it loses 30 % of its speed a frame, 10 % in STATE_JUMPING. Nearer,
        // at rest, a tap of one frame.
        const Float k = p->state == Sprites::STATE_JUMPING ? 0.1 : 0.3;
        const Float slide = std::abs(p->vx) * (1 - k) / k;
        if (std::abs(dx) > within && (std::abs(dx) > slide + 8 || p->vx * dx < 0)) {
            hold({arrow});
        } else if (std::abs(p->vx) < 0.05 && std::abs(dx) > within) {
            hold({arrow});
        } else {
            releaseKeys();
        }
        const Status status = frame();
        if (status != Status::DONE) return status;
        // No headway, whether the arrow is held or let go for the slide it
        // counts on: a belt running the other way as fast as the player
        // goes holds it as a block's corner does.
        still = std::abs(p->x - lastX) < 0.5 ? still + 1 : 0;
        lastX = p->x;
        if (still == SECONDS) {
            // A second without a step, snagged on a block's corner or held
            // on a belt: as a person does, a hop the way it goes.
            releaseKeys();
            const Status hop = hopOver(arrow);
            if (hop != Status::DONE) return hop;
        }
        if (still > 2 * SECONDS) return fail("the walk to x " + std::to_string(std::lround(x)) + " is blocked");
    }
    auto last = player();
    return fail("never reached x " + std::to_string(std::lround(x)) +
                (last ? " (the player in state " + std::to_string(last->state) + ")" : std::string()));
}

bool LevelRunner::mineAhead(Int way, Float toX) const {
    auto p = player();
    if (!p) return false;
    for (const auto& object : Sprites::sprite) {
        auto mine = std::dynamic_pointer_cast<Mine>(object);
        // Armed mines only: one still in the air has not come to rest.
        if (!mine || !mine->visible || mine->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || mine->frame != 1) continue;
        const Float bottom = mine->y + mine->height / 2.0;
        if (std::abs(bottom - p->y) > MINE_LEVEL) continue;
        const Float ahead = (mine->x - p->x) * way - mine->width / 2.0 - p->width / 2.0;
        const bool beforeTheEnd = (toX - mine->x) * way > 0;
        if (ahead > 0 && ahead <= MINE_HOP && beforeTheEnd) return true;
    }
    return false;
}

LevelRunner::Status LevelRunner::hopOver(Int arrow) {
    // A running jump, the jump key held to the top, the arrow until the
    // landing.
    hold({arrow, JUMP});
    Status status = frames(CLIMB_HOLD);
    hold({arrow});
    for (Int spent = 0; status == Status::DONE && spent < 3 * SECONDS; ++spent) {
        auto p = player();
        if (!p || standing(*p)) break;
        status = frame();
    }
    return status;
}

LevelRunner::Status LevelRunner::matchState(Int state) {
    auto p = player();
    if (!p || p->state == state) return Status::DONE;
    if (state == Sprites::STATE_IDLE) {
        // A swing of the sword ends in STATE_IDLE.
        hold({SWORD});
    } else if (state == Sprites::STATE_JUMPING) {
        // A hop on the spot lands in STATE_JUMPING.
        hold({JUMP});
    } else {
        return Status::DONE;
    }
    Status status = frames(MoveProgram::JUMP_HOLD);
    releaseKeys();
    for (Int spent = 0; status == Status::DONE && spent < 3 * SECONDS; ++spent) {
        p = player();
        if (p && standing(*p) && (p->state == Sprites::STATE_IDLE || p->state == Sprites::STATE_JUMPING) &&
            (state != Sprites::STATE_JUMPING || spent > 2))
            break;
        status = frame();
    }
    return status;
}

LevelRunner::Status LevelRunner::settle() {
    // At rest, with no key held the frame before the move (so its first
    // press counts), as the search's bare player starts.
    releaseKeys();
    // Orbs on their way to the bar and the level-up they bring are waited
    // out first: the panel in the middle of a move would cut its run short.
    auto levelUpComing = [] {
        auto p = player();
        if (!p || p->state == Sprites::STATE_LEVEL_UP || Game::levelup) return true;
        for (const auto& object : Sprites::sprite) {
            if (std::dynamic_pointer_cast<Exp>(object) && object->state == Sprites::STATE_OFF) return true;
        }
        const auto& profile = *p->playerProfile;
        return PlayerProfile::xp >= PlayerProfile::targetXP &&
               profile.level_life + profile.level_strength + profile.level_rock <= 38;
    };
    for (Int spent = 0; spent < 5 * SECONDS && levelUpComing(); ++spent) {
        const Status status = frame();
        if (status != Status::DONE) return status;
    }
    for (Int spent = 0; spent < 2 * SECONDS; ++spent) {
        auto p = player();
        if (!p) return Status::DIED;
        const Status status = frame();
        if (status != Status::DONE) return status;
        if (spent >= 1 && std::abs(p->vx) < 0.05) return Status::DONE;
    }
    return Status::DONE;
}

bool LevelRunner::endsAsExpected(const RouteStep& step, std::size_t index, bool flew, bool leftStart) const {
    auto p = player();
    if (!p) return false;
    // Still on the wall, in the water or on the vine the move starts from:
    // the move has not begun (a wall jump waits out its slide first).
    if (!leftStart) return false;
    const RouteStep* next = index + 1 < route->steps.size() ? &route->steps[index + 1] : nullptr;
    const Do then = next ? next->what : Do::WALK;
    switch (p->state) {
        case Sprites::STATE_WALL_SLIDE: return then == Do::FROM_WALL;
        case Sprites::STATE_SWIMMING: return then == Do::SWIM;
        case Sprites::STATE_VINE: return then == Do::VINE;
        default: break;
    }
    (void)step;
    return flew && standing(*p) && p->vy >= 0;
}

Float LevelRunner::clearOfTrampolines(Float x) const {
    auto p = player();
    if (!p) return x;
    // A trampoline throws up whatever settles onto its box: standing a pixel
    // inside it, the player never starts the move. A spot more than a few
    // pixels inside is one the route means to stand on: left as it is.
    constexpr Int MARGIN = 2, TOUCH = 8;
    auto touches = [&](const GameObject& trampoline, Float at) {
        return Sprites::collidingWithRect(&trampoline, toInt(at), toInt(p->y), p->width + 2 * MARGIN, p->height,
                                          p->alignment);
    };
    for (const auto& object : Sprites::sprite) {
        if (!object || object->type != Sprites::TRAMPOLINE || !touches(*object, x)) continue;
        const Float away = p->x < object->x ? -1 : 1;
        for (Int shift = 1; shift <= TOUCH; ++shift) {
            if (!touches(*object, x + away * shift)) return x + away * shift;
        }
    }
    return x;
}

std::shared_ptr<GameObject> LevelRunner::trampolineUnder() const {
    auto p = player();
    if (!p || standing(*p)) return nullptr;
    // Over its rope, give or take half the player's width, and no higher
    // than a throw carries (23 px a frame straight up: about four tiles).
    for (const auto& object : Sprites::sprite) {
        if (!object || object->type != Sprites::TRAMPOLINE) continue;
        const bool over = std::abs(p->x - object->x) < object->width / 2.0 + p->width / 2.0 + 10;
        const bool near = p->y <= object->y + object->height && p->y >= object->y - 6 * Map::TILE_SIZE;
        if (over && near) return object;
    }
    return nullptr;
}

Float LevelRunner::topPastTrampoline(const GameObject& trampoline, std::size_t index) const {
    for (std::size_t i = index; i < route->steps.size(); ++i) {
        const RouteStep& step = route->steps[i];
        if (step.what != Do::MOVE || step.row < 0) continue;
        if (std::abs(step.x - trampoline.x) < 3 * Map::TILE_SIZE && step.toY < trampoline.y - trampoline.height / 2.0)
            return step.toX;
    }
    // No such move: the face nearest it, beside the row it stands in.
    const Int column = Map::xToColumn(trampoline.x), row = Map::yToRow(trampoline.y);
    for (Int d = 1; d <= 4; ++d) {
        for (Int side : {1, -1}) {
            if (Map::solid(column + side * d, row))
                return Map::columnToX(column + side * d, true) + side * Map::TILE_SIZE / 2.0;
        }
    }
    return trampoline.x;
}

LevelRunner::Status LevelRunner::bounceToTop(std::size_t index) {
    auto trampoline = trampolineUnder();
    Float aim = trampoline ? topPastTrampoline(*trampoline, index) : 0;
    for (Int spent = 0; spent < 5 * SECONDS; ++spent) {
        auto p = player();
        if (!p) return Status::DIED;
        if (standing(*p)) break;
        if (auto now = trampolineUnder(); now && now != trampoline) {
            trampoline = now;
            aim = topPastTrampoline(*trampoline, index);
        }
        if (trampoline && std::abs(aim - p->x) > 10) hold({aim > p->x ? KeyCodes::RIGHT : KeyCodes::LEFT});
        else releaseKeys();
        const Status status = frame();
        if (status != Status::DONE) return status;
    }
    releaseKeys();
    return Status::DONE;
}

LevelRunner::Status LevelRunner::prepare(const RouteStep& step) {
    const Float start = clearOfTrampolines(step.x);
    Status status = walkTo(start, step.program.dir);
    if (status != Status::DONE) return status;
    status = matchState(step.state);
    if (status != Status::DONE) return status;
    status = walkTo(start, step.program.dir);
    if (status != Status::DONE) return status;
    status = settle();
    if (status != Status::DONE) return status;
    auto p = player();
    return p && std::abs(p->x - step.x) <= 2 * AT_START ? Status::DONE : Status::OFF_ROUTE;
}

LevelRunner::Status LevelRunner::move(const RouteStep& step, std::size_t index) {
    // After a wait for a moving platform the player stands ready already:
    // the move goes at once.
    const bool ready = index > 0 && route->steps[index - 1].what == Do::WAIT_FOR_MOVER;
    if (step.what == Do::MOVE && step.row >= 0 && !ready) {
        // A few seconds in all for the barrels, dodges and all: then a person
        // goes anyway.
        const Int barrelsUntil = play.frameCount() + BARREL_MOVE_WAIT;
        for (Int dodges = 0;; ++dodges) {
            Status status = prepare(step);
            if (status != Status::DONE) return status;
            status = lookBeforeMoving(step);
            if (status != Status::DONE) return status;
            status = waitOutLasers(step);
            if (status != Status::DONE) return status;
            status = waitOutBlades(step);
            if (status != Status::DONE) return status;
            // A dodge of a barrel that takes the player off the start:
            // back to it.
            bool moved = false;
            status = waitOutBarrels(step, moved, barrelsUntil);
            if (status != Status::DONE) return status;
            if (!moved) break;
            // Dodged again and again: a person goes anyway.
            if (dodges == MOST_DODGES || play.frameCount() >= barrelsUntil + BARREL_MOVE_WAIT) break;
        }
    }
    if (step.what == Do::FROM_WALL) {
        auto p = player();
        if (!p || p->state != Sprites::STATE_WALL_SLIDE) return Status::OFF_ROUTE;
    }
    const RouteStep* next = index + 1 < route->steps.size() ? &route->steps[index + 1] : nullptr;
    const bool intoRope = step.what == Do::MOVE && step.row >= 0 && next && next->what == Do::VINE;
    if (intoRope) {
        const Status status = waitForVine(step, next->thing);
        if (status != Status::DONE) return status;
    }
    // A move off a moving platform (the ground row unknown: the platform's)
    // starts standing on it, as one from the ground does: it is under way
    // once the player has left the platform, not before (a jump pressed a
    // few frames after the ride's stop is not over before it began).
    MoveProgram program = played(step.program);
    if (intoRope) {
        // A person jumps into a rope when, watching it, the rope looks
        // right: one judgement of the moment, whose stray the wait for the
        // rope has drawn already (a swing's). The run-up goes as the route's,
        // not strayed a second time by a take-off's.
        program.runUp = step.program.runUp;
        program.restart();
    }
    return playKeys(program, step, index, step.what != Do::MOVE, false);
}

LevelRunner::Status LevelRunner::playKeys(MoveProgram& program, const RouteStep& step, std::size_t index, bool flew,
                                          bool steerForLanding) {
    const bool fromWater = program.from == MoveProgram::From::WATER;
    // The state the move starts in, which must be left before the move can
    // end: a wall jump from a slide ends on the next wall, not on this one.
    const Int startState = program.from == MoveProgram::From::WALL    ? Sprites::STATE_WALL_SLIDE
                           : program.from == MoveProgram::From::WATER ? Sprites::STATE_SWIMMING
                           : program.from == MoveProgram::From::FLUNG ? Sprites::STATE_VINE
                                                                      : -1;
    bool leftStart = startState < 0;
    // A person presses the grapple key when a point ahead lights up to say
    // it is in reach, not on a count of frames from the take-off: in the air
    // it answers each point that lights (a point already flung from aside),
    // a moment late by its own timing, so a chasm with two points is crossed
    // by one hook and then the next. Played exactly (no newcomer), the
    // route's own press stands, held back only until a point is lit.
    const bool answersLight = program.grappleAfter >= 0 && timesLikeANewcomer();
    std::shared_ptr<GrapplePoint> hooked;
    std::shared_ptr<GrapplePoint> waitingFor;
    Int pressAt = -1;
    bool pointLit = false;
    bool pressWaits = false;
    for (Int spent = 0; spent < MOVE_FRAMES; ++spent) {
        auto p = player();
        if (!p) return Status::DIED;
        auto keys = program.next(*p);
        if (program.grappleAfter >= 0 && p->state == Sprites::STATE_SWING) {
            hooked = p->closestGrapple;
        } else if (program.grappleAfter >= 0) {
            const auto lit = p->closestGrapple;
            if (answersLight) {
                keys.activate = false;
                if (lit && lit != hooked && !standing(*p)) {
                    if (lit != waitingFor) {
                        waitingFor = lit;
                        pressAt = spent + std::max(0, swingTiming());
                    }
                    keys.activate = spent >= pressAt;
                }
            } else {
                if (keys.activate && !lit && !pointLit) pressWaits = true;
                if (pressWaits) keys.activate = lit != nullptr;
                if (lit) pressWaits = false;
                pointLit = pointLit || lit;
            }
        }
        if (steerForLanding && flew) {
            // Up and away, the arrows steer for the landing the route expects.
            const Float dx = step.toX - p->x;
            keys.right = dx > ON_TARGET / 3;
            keys.left = dx < -ON_TARGET / 3;
        }
        hold(keysOf(keys));
        const Status status = frame();
        if (status != Status::DONE) return status;
        p = player();
        if (!p) return Status::DIED;
        // Out of the water counts as up and away, as it does for the search.
        if (!standing(*p) || (fromWater && p->state != Sprites::STATE_SWIMMING)) flew = true;
        if (p->state == Sprites::STATE_THROWN_BACK || p->state == Sprites::STATE_DAZED) {
            releaseKeys();
            return Status::OFF_ROUTE;
        }
        if (p->state != startState) leftStart = true;
        if (!endsAsExpected(step, index, flew, leftStart)) continue;
        releaseKeys();
        // Standing (the glide too ends on the ground): where the route lands.
        if (p->state != Sprites::STATE_WALL_SLIDE && p->state != Sprites::STATE_SWIMMING &&
            p->state != Sprites::STATE_VINE) {
            if (std::abs(p->x - step.toX) > ON_TARGET || feetRow(*p) != Map::yToRow(step.toY))
                return Status::OFF_ROUTE;
        }
        return Status::DONE;
    }
    releaseKeys();
    return Status::OFF_ROUTE;
}

std::vector<Int> LevelRunner::waterWay(Float x, Float y, Float toX, Float toY) {
    const Int from = Map::getCell(Map::xToColumn(x), Map::yToRow(y));
    const Int to = Map::getCell(Map::xToColumn(toX), Map::yToRow(toY));
    std::map<Int, Int> came{{from, from}};
    std::vector<Int> open{from};
    for (std::size_t i = 0; i < open.size() && !came.count(to); ++i) {
        const Int c = Map::getColumnFromCell(open[i]), r = Map::getRowFromCell(open[i]);
        for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const Int nc = c + dc, nr = r + dr;
            if (!Map::waterTile(nc, nr) || Map::solid(nc, nr)) continue;
            const Int next = Map::getCell(nc, nr);
            if (came.emplace(next, open[i]).second) open.push_back(next);
        }
    }
    std::vector<Int> way;
    if (!came.count(to)) return way;
    for (Int cell = to; cell != from; cell = came[cell]) way.insert(way.begin(), cell);
    way.insert(way.begin(), from);
    return way;
}

LevelRunner::Status LevelRunner::swim(const RouteStep& step, std::size_t index) {
    const bool toHoop = step.thing >= 0;
    std::shared_ptr<GameObject> hoop = toHoop ? liveThing(step.thing) : nullptr;
    std::vector<Int> way;
    Int wayFrom = -1;
    for (Int spent = 0; spent < 20 * SECONDS; ++spent) {
        auto p = player();
        if (!p) return Status::DIED;
        // Out of the water already, near the way out: the move out goes on
        // from there.
        if (p->state != Sprites::STATE_SWIMMING) {
            if (!toHoop && std::abs(step.x - p->x) < 80) break;
            return Status::OFF_ROUTE;
        }
        if (toHoop && hoop && hoop->activating) {
            releaseKeys();
            return Status::DONE;
        }
        // Under the way out: up from here.
        if (!toHoop && (std::hypot(step.x - p->x, step.y - p->y) < 30 ||
                        (Map::xToColumn(p->x) == Map::xToColumn(step.x) && std::abs(step.x - p->x) < 30)))
            break;
        // Through the water's cells, round what stands in it: toward the
        // middle of the cell after the player's own on the way.
        const Int cell = Map::getCell(Map::xToColumn(p->x), Map::yToRow(p->y));
        if (cell != wayFrom) {
            way = waterWay(p->x, p->y, step.x, step.y);
            wayFrom = cell;
        }
        Float tx = step.x, ty = step.y;
        if (way.size() > 1) {
            tx = Map::columnToX(Map::getColumnFromCell(way[1]), true);
            ty = Map::rowToY(Map::getRowFromCell(way[1]), true);
        }
        const Float dx = tx - p->x, dy = ty - p->y;
        std::set<Int> keys;
        if (dx > 10) keys.insert(KeyCodes::RIGHT);
        if (dx < -10) keys.insert(KeyCodes::LEFT);
        if (dy > 10) keys.insert(KeyCodes::DOWN);
        if (dy < -10) keys.insert(KeyCodes::UP);
        hold(keys);
        const Status status = frame();
        if (status != Status::DONE) return status;
    }
    if (toHoop) return fail("never swam through " + view->describe(step.thing));
    // A swim never leaves the water quite as the search's did: out of it,
    // the arrows steer for the landing.
    MoveProgram program = step.program;
    program.restart();
    return playKeys(program, step, index, false, true);
}

LevelRunner::Status LevelRunner::vine(const RouteStep& step, std::size_t index) {
    auto rope = std::dynamic_pointer_cast<Vine>(liveThing(step.thing));
    if (!rope) return fail("no " + view->describe(step.thing));
    releaseKeys();
    // The newcomer lets go a frame or two early (it sees the rope coming to
    // the angle: the angle that many updates ahead is tested) or late.
    const Int timing = swingTiming();
    const Int lead = std::max(0, -timing);
    Int waitMore = -1;
    for (Int spent = 0; spent < 10 * SECONDS; ++spent) {
        auto p = player();
        if (!p) return Status::DIED;
        if (p->state != Sprites::STATE_VINE) return Status::OFF_ROUTE;
        bool swingingRight = rope->target && rope->target->x > rope->prevPosition.x;
        Float angle = rope->angle;
        if (lead > 0) {
            // The angle at the lead-th update from now, and whether the rope
            // then swings right (its angle falling).
            auto angleAt = [&](Int k) {
                return Utils::DEGREES_90 + Utils::DEGREES_90 * std::cos(rope->swing + (k - 1) * rope->swingSpeed);
            };
            angle = angleAt(lead);
            swingingRight = angleAt(lead + 1) < angle;
        }
        if (waitMore < 0 && std::abs(angle - step.angle) < ANGLE_SLACK && swingingRight == (step.program.dir > 0))
            waitMore = std::max(0, timing);
        if (waitMore == 0) {
            // The jump lets go with the arrow of the route's way held, which
            // picks the jump's side; the move goes on from the next frame.
            hold({JUMP, step.program.dir > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT});
            const Status status = frame();
            if (status != Status::DONE) return status;
            MoveProgram program = played(step.program);
            return playKeys(program, step, index, true, false);
        }
        if (waitMore > 0) --waitMore;
        const Status status = frame();
        if (status != Status::DONE) return status;
    }
    return fail("the vine never swung to the route's angle");
}

LevelRunner::Status LevelRunner::waitForVine(const RouteStep& step, Int thing) {
    auto rope = std::dynamic_pointer_cast<Vine>(liveThing(thing));
    auto p = player();
    if (!rope) return fail("no " + view->describe(thing));
    if (!p) return Status::DIED;
    // The rope catches only where it hangs at the time. The search's move
    // ends as the body first comes within the rope's reach; the move goes
    // when the rope will be there a little later (VINE_LAG frames),
    // swinging toward the player: the two meet while the player goes on
    // into the rope's reach and the rope swings to meet it.
    const Float nearX = std::clamp<Float>(rope->x, step.toX - p->width / 2.0, step.toX + p->width / 2.0);
    const Float nearY = std::clamp(rope->y, step.toY - p->height, step.toY);
    // The rope hangs through the lower half circle only: a landing level with
    // the anchor or above it lies at the end of the swing on its side, and the
    // move goes to meet the rope as it comes up to that end, a frame's swing
    // short of it.
    const Float endMargin = std::max(rope->swingSpeed, 0.001) * rope->swingSpeed;
    Float meet = std::atan2(nearY - rope->y, nearX - rope->x);
    if (meet < 0) meet = meet < -Utils::DEGREES_90 ? Utils::DEGREES_180 : 0;
    const Float target = std::clamp(meet, endMargin, Utils::DEGREES_180 - endMargin);
    const Int way = step.toX >= step.x ? 1 : -1;
    // The rope's angle at its k-th update from now: the update takes the
    // angle from the swing, then moves the swing on.
    auto angleAt = [&](Int k) {
        return Utils::DEGREES_90 + Utils::DEGREES_90 * std::cos(rope->swing + (k - 1) * rope->swingSpeed);
    };
    const Int period = toInt(std::ceil(4 * Utils::DEGREES_90 / std::max(rope->swingSpeed, 0.001)));
    // The newcomer goes a frame or two early or late: the rope it meets is
    // as many frames later or earlier in its swing.
    const Int ahead = std::max(1, step.frames + VINE_LAG - swingTiming());
    for (Int spent = 0; spent <= 2 * period; ++spent) {
        const Float now = angleAt(ahead), then = angleAt(ahead + 1);
        // A rising angle carries the rope's end to the left.
        const bool toward = (then - now) * way > 0;
        if (toward && (now - target) * (then - target) <= 0) {
            if (std::getenv("LEVELRUNNER_LOG"))
                std::printf("    the vine will be at %.0f degrees in %d frames\n", target * 180 / 3.14159265, ahead);
            return Status::DONE;
        }
        const Status status = frame();
        if (status != Status::DONE) return status;
    }
    return fail(view->describe(thing) + " never swung into the jump's way");
}

bool LevelRunner::timesLikeANewcomer() const {
    if (!newcomer) return false;
    // A person's timing strays however often it has tried the move.
    if (newcomer->person()) return true;
    auto missedHere = missed.find(stepNow);
    return missedHere == missed.end() || missedHere->second < PRACTICE;
}

MoveProgram LevelRunner::played(const MoveProgram& program) {
    MoveProgram keys = timesLikeANewcomer() ? newcomer->shaken(program, blindNow) : program;
    keys.restart();
    return keys;
}

Int LevelRunner::pressTiming() { return timesLikeANewcomer() ? newcomer->timing() : 0; }

Int LevelRunner::swingTiming() { return timesLikeANewcomer() ? newcomer->swingTiming() : 0; }

void LevelRunner::lookAround() {
    const std::size_t cells = static_cast<std::size_t>(std::max(0, Map::columns * Map::rows));
    if (seenCells.size() != cells) seenCells.assign(cells, false);
    if (cells == 0) return;
    // The cells whose middle lies on the stage.
    const Float half = Map::TILE_SIZE / 2.0;
    const Int c0 = std::max(0, Map::xToColumn(Map::cameraLeft - half) + 1);
    const Int c1 = std::min(Map::columns - 1, Map::xToColumn(Map::cameraLeft + Main::STAGE_WIDTH - half));
    const Int r0 = std::max(0, Map::yToRow(Map::cameraTop - half) + 1);
    const Int r1 = std::min(Map::rows - 1, Map::yToRow(Map::cameraTop + Main::STAGE_HEIGHT - half));
    for (Int r = r0; r <= r1; ++r) {
        for (Int c = c0; c <= c1; ++c) seenCells[static_cast<std::size_t>(r * Map::columns + c)] = true;
    }
}

bool LevelRunner::seenLanding(Float x, Float y) const {
    if (!newcomer || !newcomer->person()) return true;
    const Int c = Map::xToColumn(x);
    // The feet's cell or the ground's under them.
    for (Int r : {Map::yToRow(y - 1), Map::yToRow(y + 1)}) {
        if (c < 0 || r < 0 || c >= Map::columns || r >= Map::rows) continue;
        const auto cell = static_cast<std::size_t>(r * Map::columns + c);
        if (cell < seenCells.size() && seenCells[cell]) return true;
    }
    return false;
}

LevelRunner::Status LevelRunner::lookBeforeMoving(const RouteStep& step) {
    blindNow = false;
    if (!newcomer || !newcomer->person() || seenLanding(step.toX, step.toY)) return Status::DONE;
    // As the camera comes to rest over the player standing at the edge, it
    // shows what lies ahead within half the stage.
    releaseKeys();
    const Status status = frames(newcomer->reaction() + LOOK_FRAMES + toInt(newcomer->uniform() * LOOK_SPREAD));
    if (status != Status::DONE) return status;
    blindNow = !seenLanding(step.toX, step.toY);
    if (blindNow && std::getenv("LEVELRUNNER_LOG")) {
        std::printf("    a blind move: its landing at %s has not been on the screen\n", place(step.toX, step.toY).c_str());
        std::fflush(stdout);
    }
    return Status::DONE;
}

LevelRunner::Status LevelRunner::waitForMover(const RouteStep& step, std::size_t index, bool riding) {
    auto platform = std::dynamic_pointer_cast<MovingPlatform>(liveThing(step.thing));
    if (!platform) return fail("no " + view->describe(step.thing));
    if (!riding && index + 1 < route->steps.size()) {
        // Ready for the move onto the platform first, so it goes the moment
        // the platform will be there when the player lands.
        const Status ready = prepare(route->steps[index + 1]);
        if (ready != Status::DONE) return ready;
    }
    releaseKeys();
    // The newcomer jumps on a frame or two early or late: the platform it
    // meets is as many frames earlier or later in its run.
    const Int ahead = riding ? 0 : std::max(0, step.frames - swingTiming());
    for (Int spent = 0; spent < 30 * SECONDS; ++spent) {
        // A rider's feet stand 21 pixels above the platform's middle.
        const FloatPoint there = moverAhead(*platform, ahead);
        if (std::hypot(there.x - step.toX, there.y - 21 - step.toY) < 12) {
            releaseKeys();
            return Status::DONE;
        }
        if (riding) {
            // The move off the platform starts from its middle, as the route's
            // does; the player stands where it landed on it, up to half the
            // platform off: it steps over to the middle on the way, the arrow
            // let go early enough for the slide to end there.
            auto p = player();
            if (!p) return Status::DIED;
            const Float dx = platform->x - p->x;
            const Float slide = std::abs(p->vx) * (p->state == Sprites::STATE_JUMPING ? 10 : 4);
            if (std::abs(dx) > AT_START + slide) hold({dx > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT});
            else releaseKeys();
        }
        const Status status = frame();
        if (status != Status::DONE) return status;
    }
    return fail(view->describe(step.thing) + " never came");
}

LevelRunner::Status LevelRunner::toast(const RouteStep& step, std::size_t index) {
    Status status = walkTo(step.x, step.program.dir);
    if (status != Status::DONE) return status;
    status = settle();
    if (status != Status::DONE) return status;
    // Pressed in, the player waits in the toaster until it pops; a press
    // that did not take (the player not yet in its box) is tried again.
    for (Int attempt = 0; attempt < 3; ++attempt) {
        hold({ACTIVATE});
        bool loaded = false;
        for (Int spent = 0; spent < 2 * SECONDS; ++spent) {
            auto p = player();
            if (!p) return Status::DIED;
            if (p->state == Sprites::STATE_INACTIVE) loaded = true;
            if (loaded || spent >= PlayDriver::MIN_HOLD) releaseKeys();
            if (loaded && p->state != Sprites::STATE_INACTIVE) {
                MoveProgram program = played(step.program);
                return playKeys(program, step, index, true, false);
            }
            if (!loaded && spent >= 2 * PlayDriver::MIN_HOLD) break;
            status = frame();
            if (status != Status::DONE) return status;
        }
        status = frames(10);
        if (status != Status::DONE) return status;
    }
    return fail("the toaster at x " + std::to_string(std::lround(step.x)) + " would not take the player");
}

LevelRunner::Status LevelRunner::pull(const RouteStep& step) {
    const Status walked = walkTo(step.x, 0);
    if (walked != Status::DONE) return walked;
    for (Int attempt = 0; attempt < 3; ++attempt) {
        Status status = tap(ACTIVATE, 0);
        if (status != Status::DONE) return status;
        auto p = player();
        if (p && p->state == Sprites::STATE_ACTIVATE_SWITCH) {
            while (player() && player()->state == Sprites::STATE_ACTIVATE_SWITCH) {
                status = frame();
                if (status != Status::DONE) return status;
            }
            return Status::DONE;
        }
        status = frames(10);
        if (status != Status::DONE) return status;
    }
    return fail("the lever at x " + std::to_string(std::lround(step.x)) + " would not turn");
}

LevelRunner::Status LevelRunner::open(const RouteStep& step) {
    const Status walked = walkTo(step.x, 0);
    if (walked != Status::DONE) return walked;
    auto chest = liveThing(step.thing);
    for (Int attempt = 0; attempt < 3; ++attempt) {
        if (chest && chest->state == Sprites::STATE_OFF) return Status::DONE;
        const Status status = tap(ACTIVATE, 10);
        if (status != Status::DONE) return status;
    }
    if (chest && chest->state == Sprites::STATE_OFF) return Status::DONE;
    return fail(view->describe(step.thing) + " would not open");
}

LevelRunner::Status LevelRunner::stand(const RouteStep& step) {
    const Status walked = walkTo(step.x, 0);
    if (walked != Status::DONE) return walked;
    auto pad = liveThing(step.thing);
    for (Int spent = 0; spent < 2 * SECONDS; ++spent) {
        if (pad && pad->activating) return Status::DONE;
        const Status status = frame();
        if (status != Status::DONE) return status;
    }
    return fail(view->describe(step.thing) + " never went down");
}

LevelRunner::Status LevelRunner::strike(const RouteStep& step) {
    const auto& thing = view->things[static_cast<std::size_t>(step.thing)];
    if (thing.kind == Kind::ENEMY) {
        // The route strikes a foe for the doors its fall opens: once they
        // stand open, it has fallen (perhaps to a swing on the way here), and
        // the nearest foe of its kind is another one, no business of this
        // step.
        bool shut = false;
        for (Int link : thing.links) {
            const auto& door = view->things[static_cast<std::size_t>(link)];
            if (LevelView::blocks(door) && Map::solid(door.column, door.row)) shut = true;
        }
        const auto foe = shut || thing.links.empty() ? liveThing(step.thing) : nullptr;
        for (Int spent = 0; spent < 30 * SECONDS;) {
            if (!foe || foe->hp <= 0 || foe->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return Status::DONE;
            auto p = player();
            if (!p) return Status::DIED;
            if (std::abs(foe->x - p->x) > STRIKE_REACH - 20) {
                const Status walked = walkTo(foe->x, 0);
                if (walked == Status::FAILED || walked == Status::DONE) {
                    spent += SECONDS;
                    continue;
                }
                return walked;
            }
            if (!fightFoes(0)) {
                const Status status = frame();
                if (status != Status::DONE) return status;
            }
            spent += PlayDriver::MIN_HOLD + 4;
        }
        return fail(view->describe(step.thing) + " would not fall");
    }
    const Int way = thing.x() > step.x ? 1 : -1;
    const Status walked = walkTo(step.x, way);
    if (walked != Status::DONE) return walked;
    for (Int attempt = 0; attempt < 12; ++attempt) {
        if (!Map::solid(thing.column, thing.row)) return Status::DONE;
        const Status status = tap(SWORD, 20);
        if (status != Status::DONE) return status;
    }
    return Map::solid(thing.column, thing.row) ? fail(view->describe(step.thing) + " would not break") : Status::DONE;
}

LevelRunner::Status LevelRunner::hopTo(Float x) {
    // The jump held to the top; the arrow toward x while the slide through
    // the air would not carry the player there (it loses a tenth of its
    // speed a frame).
    bool up = false;
    Status status = Status::DONE;
    for (Int spent = 0; spent < 3 * SECONDS; ++spent) {
        auto p = player();
        if (!p) return Status::DIED;
        if (up && standing(*p)) break;
        if (!standing(*p)) up = true;
        const Float dx = x - p->x;
        std::set<Int> keys;
        if (spent < CLIMB_HOLD) keys.insert(JUMP);
        const Float slide = std::abs(p->vx) * 9;
        if (std::abs(dx) > std::max<Float>(4, slide) || p->vx * dx < 0)
            keys.insert(dx > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT);
        hold(keys);
        status = frame();
        if (status != Status::DONE) break;
    }
    releaseKeys();
    return status;
}

LevelRunner::Status LevelRunner::onPad(Float padX, const std::vector<Float>& pads) {
    for (Int attempt = 0; attempt < 8; ++attempt) {
        auto p = player();
        if (!p) return Status::DIED;
        const Int way = padX > p->x ? 1 : -1;
        // The nearest other pad between the player and this one.
        std::optional<Float> between;
        for (Float other : pads) {
            if (std::abs(other - padX) < 1) continue;
            if ((other - p->x) * way <= 0 || (padX - other) * way <= 0) continue;
            if (!between || (other - *between) * way < 0) between = other;
        }
        if (!between) return walkTo(padX, 0);
        const Float before = *between - way * PAD_CLEAR;
        if ((before - p->x) * way > 0) {
            const Status walked = walkTo(before, 0);
            if (walked != Status::DONE) return walked;
        }
        // Over it: onto this pad when it comes next, else clear beyond it.
        Float land = *between + way * (PAD_CLEAR + 10);
        bool blocked = false;
        for (Float other : pads) blocked = blocked || std::abs(other - land) < PAD_CLEAR;
        if (blocked || std::abs(padX - *between) < 2 * PAD_CLEAR + 20) land = padX;
        const Status hopped = hopTo(land);
        if (hopped != Status::DONE) return hopped;
        p = player();
        if (p && std::abs(p->x - padX) <= PAD_ON) return settle();
    }
    return fail("could not come to the colour pad at x " + std::to_string(std::lround(padX)));
}

LevelRunner::Status LevelRunner::solve(const RouteStep& step) {
    auto board = std::dynamic_pointer_cast<SimonSays>(liveThing(step.thing));
    auto solved = [&] {
        return !board || board->completed || board->state == Sprites::STATE_LEVEL_COMPLETED ||
               board->state == Sprites::STATE_ABOUT_TO_BE_CLEARED;
    };
    if (solved()) return Status::DONE;
    auto padXs = [&] {
        std::vector<Float> xs;
        for (const auto& pad : board->colourLinks)
            if (pad) xs.push_back(pad->x);
        return xs;
    };
    // Where to stand off the pads: the spot of this ground nearest `near`
    // clear of every pad.
    auto clearSpot = [&](Float near) {
        const auto pads = padXs();
        for (Int k = 0; k < 400; ++k) {
            const Float at = near + (k % 2 ? -1 : 1) * (k / 2) * 4.0;
            if (at < step.x0 || at > step.x1) continue;
            bool clear = true;
            for (Float x : pads) clear = clear && std::abs(x - at) >= PAD_CLEAR;
            if (clear) return at;
        }
        return near;
    };
    auto p = player();
    if (!p) return Status::DIED;
    Status status = walkTo(clearSpot(step.x), 0);
    if (status != Status::DONE) return status;
    for (Int attempt = 0; attempt < 4 && !solved(); ++attempt) {
        // The pattern watched to its end, the board waiting for the pads.
        for (Int spent = 0; spent < 40 * SECONDS && !solved() && board->state != Sprites::STATE_ON; ++spent) {
            status = frame();
            if (status != Status::DONE) return status;
        }
        if (solved()) break;
        if (board->state != Sprites::STATE_ON) return fail(view->describe(step.thing) + " never waited for its pads");
        const std::string pattern = shownColours[board.get()];
        if (newcomer) {
            status = frames(reactionNow);
            if (status != Status::DONE) return status;
        }
        bool failed = false;
        for (std::size_t k = 0; k < pattern.size() && !failed && !solved(); ++k) {
            const std::string colour(1, pattern[k]);
            std::shared_ptr<ColourLink> pad;
            p = player();
            if (!p) return Status::DIED;
            for (const auto& candidate : board->colourLinks) {
                if (candidate && candidate->colour == colour &&
                    (!pad || std::abs(candidate->x - p->x) < std::abs(pad->x - p->x)))
                    pad = candidate;
            }
            if (!pad) return fail(view->describe(step.thing) + " has no " + colour + " pad");
            if (std::abs(p->x - pad->x) <= PAD_ON) {
                // Pressed just before: off it and on again.
                status = walkTo(clearSpot(p->x), 0);
                if (status != Status::DONE) return status;
            }
            status = onPad(pad->x, padXs());
            if (status != Status::DONE) return status;
            // The board's answer: the next step of the pattern, or a failure.
            const Int before = static_cast<Int>(k);
            for (Int spent = 0; spent < 2 * SECONDS; ++spent) {
                if (solved() || board->patternPosition > before) break;
                if (board->state == Sprites::STATE_OFF || board->state == Sprites::STATE_ACTIVE) {
                    failed = true;
                    break;
                }
                status = frame();
                if (status != Status::DONE) return status;
            }
        }
        if (failed) {
            // Off the pads before the board waits for them again.
            p = player();
            if (!p) return Status::DIED;
            status = walkTo(clearSpot(p->x), 0);
            if (status != Status::DONE) return status;
        } else {
            for (Int spent = 0; spent < 2 * SECONDS && !solved(); ++spent) {
                status = frame();
                if (status != Status::DONE) return status;
            }
        }
    }
    if (!solved()) return fail(view->describe(step.thing) + " was not solved");
    // The board shrinks away and then opens what it holds shut.
    const auto& thing = view->things[static_cast<std::size_t>(step.thing)];
    for (Int spent = 0; spent < 5 * SECONDS; ++spent) {
        bool open = !Map::solid(thing.column, thing.row);
        for (Int link : thing.links) {
            const auto& door = view->things[static_cast<std::size_t>(link)];
            if (door.kind == Kind::DOOR && Map::solid(door.column, door.row)) open = false;
        }
        if (open) break;
        status = frame();
        if (status != Status::DONE) return status;
    }
    return Status::DONE;
}

namespace {
// How far from the player a chest's thrown quest item is fetched.
constexpr Float QUEST_ITEM_REACH = 200;
}  // namespace

LevelRunner::Status LevelRunner::holdKey(RunnerNotes::Key key, Int count) {
    hold({keyFor(key)});
    Status status = frames(count);
    releaseKeys();
    if (status != Status::DONE || key != RunnerNotes::Key::ACTIVATE) return status;
    // A chest opened while a collect quest runs throws its quest item out
    // beside it: once it lies still the player fetches it, as a player who
    // came for it does, and walks back to where the route goes on.
    auto p = player();
    auto item = PlayerSteps::nearest<QuestLoot>();
    if (!p || !item || std::abs(item->x - p->x) > QUEST_ITEM_REACH) return status;
    const Float back = p->x;
    for (Int spent = 0; spent < 2 * SECONDS && !item->atRest && item->state != Sprites::STATE_ABOUT_TO_BE_CLEARED;
         ++spent) {
        status = frame();
        if (status != Status::DONE) return status;
    }
    // It may bounce and roll further along the floor the player stands on:
    // fetched there too, as far as that floor runs without a gap or a
    // hazard.
    Float from = 0, to = 0;
    const bool onThisFloor = std::abs(item->y - p->y) <= Map::TILE_SIZE && groundSpan(*p, from, to) &&
                             item->x >= from && item->x <= to;
    if (item->state != Sprites::STATE_ABOUT_TO_BE_CLEARED &&
        ((std::abs(item->x - p->x) <= QUEST_ITEM_REACH && std::abs(item->y - p->y) <= QUEST_ITEM_REACH) ||
         onThisFloor)) {
        status = walkTo(item->x, 0);
        if (status != Status::DONE) return status;
    } else if (item->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        looseLoot = item;
    }
    return walkTo(back, 0);
}

LevelRunner::Status LevelRunner::fetchLooseLoot() {
    auto p = player();
    if (!looseLoot || !p) return Status::DONE;
    if (looseLoot->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        looseLoot = nullptr;
        return Status::DONE;
    }
    Float from = 0, to = 0;
    if (!standing(*p) || std::abs(looseLoot->y - p->y) > Map::TILE_SIZE || !groundSpan(*p, from, to) ||
        looseLoot->x < from || looseLoot->x > to)
        return Status::DONE;
    const Float back = p->x;
    const Float at = looseLoot->x;
    looseLoot = nullptr;
    const Status status = walkTo(at, 0);
    if (status != Status::DONE) return status;
    return walkTo(back, 0);
}

LevelRunner::Status LevelRunner::runStep(std::size_t index) {
    const RouteStep& step = route->steps[index];
    stepNow = index;
    if (std::getenv("LEVELRUNNER_LOG")) {
        auto p = player();
        std::printf("  step %zu: %s; player at %s state %d, frame %d\n", index + 1, step.describe().c_str(),
                    p ? place(p->x, p->y).c_str() : "-", p ? p->state : -99, play.frameCount());
        std::fflush(stdout);
    }
    // A move toward ground the person has not seen it plays blind.
    const bool moves = step.what == Do::MOVE || step.what == Do::FROM_WALL || step.what == Do::SWIM ||
                       step.what == Do::VINE || step.what == Do::TOAST;
    blindNow = moves && !seenLanding(step.toX, step.toY);
    if ((step.what == Do::WALK || (step.what == Do::MOVE && step.row >= 0)) && looseLoot) {
        const Status status = fetchLooseLoot();
        if (status != Status::DONE) return status;
    }
    switch (step.what) {
        case Do::WALK: return walkTo(step.x, 0);
        case Do::MOVE:
        case Do::FROM_WALL: return move(step, index);
        case Do::SWIM: return swim(step, index);
        case Do::VINE: return vine(step, index);
        case Do::TOAST: return toast(step, index);
        case Do::WAIT_FOR_MOVER: return waitForMover(step, index, false);
        case Do::RIDE: return waitForMover(step, index, true);
        case Do::PULL: return pull(step);
        case Do::OPEN: return open(step);
        case Do::STAND: return stand(step);
        case Do::STRIKE: return strike(step);
        case Do::SOLVE: return solve(step);
        case Do::WAIT: return frames(step.frames);
        case Do::HOLD: return holdKey(step.key, step.frames);
    }
    return Status::DONE;
}

LevelRunner::Result LevelRunner::playMap(const LevelView& mapView, const Route& mapRoute, Int frameLimit) {
    view = &mapView;
    route = &mapRoute;
    if (newcomer && newcomer->person()) {
        // A person runs at a gap and jumps at its edge, not from where the
        // route starts the jump to land on the far lip, nor with its short
        // run-up; its take-off strays about that point.
        personsRoute = mapRoute;
        for (RouteStep& step : personsRoute.steps) {
            if (!step.fromTheEdge) continue;
            step.x = step.edgeX;
            step.program.runUp = step.edgeRunUp;
            step.program.restart();
            step.toX = step.edgeToX;
            step.frames = step.edgeFrames;
        }
        route = &personsRoute;
    }
    failure.clear();
    triggersDone.clear();
    heldKeys.clear();
    spentOn.clear();
    missed.clear();
    sight.clear();
    healthLost = 0;
    answering = nullptr;
    looseLoot = nullptr;
    axeAngles.clear();
    axeTurns.clear();
    throwsSeen.clear();
    barrelPlan.reset();
    reactionNow = newcomer ? newcomer->reaction() : 0;
    backOffFrom = backOffUntil = 0;
    seenCells.clear();
    blindNow = false;
    nextPressAt = 0;
    pressesLeft = 0;
    pressReach = SWORD_REACH;
    const bool person = newcomer && newcomer->person();
    // The newcomer fights what stands in its way, and goes for nothing else.
    fightsNow = fighting && !newcomer;
    Result result;
    const Int start = play.frameCount();
    endFrame = start + frameLimit;
    deathsAtStart = Game::gameDeaths;
    mapLevel = Game::currentLevel;
    mapPlace = Map::place;

    auto ready = [] {
        auto p = player();
        return PlayDriver::inLevel() && p && p->state != Sprites::STATE_ENTER_LEVEL && standing(*p);
    };
    std::size_t index = 0;
    while (true) {
        if (!play.until(ready, 30 * SECONDS, "the player in the map")) {
            result.failure = "the player never came out of the entrance";
            break;
        }
        lastHp = player()->hp;
        Status status = Status::DONE;
        while (index < route->steps.size()) {
            status = runStep(index);
            if (status == Status::DONE) {
                const Do what = route->steps[index].what;
                // A wait at a place (a hint's, a rescue's) is done like a
                // trigger: knocked back afterwards, the player goes on from
                // the steps after it, not back to it.
                if (worksATrigger(what) || what == Do::WAIT) triggersDone.insert(index);
                ++index;
                continue;
            }
            if (status != Status::OFF_ROUTE) break;
            missed[index] += 1;
            ++result.offRoute;
            if (person && missed[index] >= Newcomer::GIVES_UP_AFTER) {
                // Not one more try of that move: the person gives the map up.
                result.gaveUp = true;
                result.failure = "missed step " + std::to_string(index + 1) + " (" + route->steps[index].describe() +
                                 ") " + std::to_string(missed[index]) + " times";
                status = Status::FAILED;
                break;
            }
            if (std::getenv("LEVELRUNNER_LOG") && player()) {
                std::printf("    off the route at %s in state %d, frame %d\n", place(player()->x, player()->y).c_str(),
                            player()->state, play.frameCount());
                std::fflush(stdout);
            }
            if (route->steps[index].what == Do::SWIM && player() && player()->inWater) {
                // Knocked about in the water of a swim (a fish's bite): once
                // swimming again, the swim goes on from where the player is.
                for (Int wait = 0; wait < 3 * SECONDS && player() && player()->state != Sprites::STATE_SWIMMING;
                     ++wait) {
                    status = frame();
                    if (status != Status::DONE) break;
                }
                if (status != Status::DONE && status != Status::OFF_ROUTE) break;
                if (player() && player()->state == Sprites::STATE_SWIMMING) {
                    status = Status::DONE;
                    continue;
                }
            }
            if (const Int held = ropeStepHeld(); held >= 0) {
                // Caught by a vine of the route on the way to it, before the
                // move meant to reach it was done (a jump a person times
                // differently meets the rope sooner): the route goes on
                // from letting go of it, as a person hanging there does.
                index = static_cast<std::size_t>(held);
                status = Status::DONE;
                continue;
            }
            // Taken up again from the route's ground the player stands on,
            // once down (out of any water it fell into first).
            if (trampolineUnder()) {
                // Bouncing on a trampoline: toward the top past it.
                status = bounceToTop(index);
                if (status != Status::DONE && status != Status::OFF_ROUTE) break;
                status = Status::DONE;
            }
            for (Int wait = 0; wait < 3 * SECONDS && !(player() && standing(*player())); ++wait) {
                auto p = player();
                if (p && p->state == Sprites::STATE_SWIMMING) status = swimOut(index);
                // Up in the air for long (a trampoline throwing it up again
                // and again): steered for a tile beyond where the step
                // begins, clear of what threw it.
                p = player();
                if (p && wait > SECONDS) {
                    const Float start = route->steps[index].x;
                    const Float aim = start + (start > p->x ? 1 : -1) * Map::TILE_SIZE;
                    if (std::abs(aim - p->x) > 10) hold({aim > p->x ? KeyCodes::RIGHT : KeyCodes::LEFT});
                    else releaseKeys();
                }
                if (status == Status::DONE) status = frame();
                if (status != Status::DONE) break;
            }
            releaseKeys();
            if (status != Status::DONE && status != Status::OFF_ROUTE) break;
            Int resume = stepUnderPlayer();
            if (resume < 0) resume = climbBack(index);
            if (resume < 0 && player() && !standing(*player()) &&
                player()->state != Sprites::STATE_WALL_SLIDE) {
                // Its hops out of a ditch ended in the air (thrown up by
                // the ditch's trampoline): down first, held toward the top
                // a trampoline under it throws up to, then looked again.
                status = bounceToTop(index);
                if (status != Status::DONE && status != Status::OFF_ROUTE) break;
                status = Status::DONE;
                resume = stepUnderPlayer();
            }
            if (resume < 0 && died()) {
                // Killed on the way back (a spike in the ditch it landed in).
                status = Status::DIED;
                break;
            }
            if (resume < 0 && mapLeft()) {
                // Carried off its route onto the exit (a fight's shove or a
                // fling past the last step): the map is finished.
                status = Status::LEFT_MAP;
                break;
            }
            if (resume < 0) {
                auto p = player();
                status = fail("the player left the route at " + (p ? place(p->x, p->y) + " in state " + std::to_string(p->state)
                                                                   : std::string("(gone)")));
                break;
            }
            index = static_cast<std::size_t>(resume);
            status = Status::DONE;
        }
        if (status == Status::DONE && index >= route->steps.size()) {
            // The last step stands at the exit: the flag takes the player.
            status = frames(3 * SECONDS);
            if (status == Status::DONE) status = fail("the route ended but the map was not left");
        }
        releaseKeys();
        if (status == Status::LEFT_MAP) {
            result.finished = true;
            break;
        }
        if (status == Status::DIED) {
            ++result.deaths;
            // What health was left goes with the death.
            healthLost += lastHp;
            lastHp = 0;
            result.deathPlace = lastFeet;
            if (newcomer) {
                result.failure = "died at " + place(lastFeet.x, lastFeet.y);
                break;
            }
            if (result.deaths >= MOST_DEATHS) {
                result.failure = "died " + std::to_string(result.deaths) + " times; the last at " + PlayDriver::where();
                break;
            }
            // The level starts over, and so do the route and its time; this
            // map is played the plain way from now on.
            fightsNow = false;
            play.until([] { return Game::resetTimer == 0 && player() != nullptr; }, 10 * SECONDS, "the restart");
            endFrame = play.frameCount() + frameLimit;
            deathsAtStart = Game::gameDeaths;
            triggersDone.clear();
            axeAngles.clear();
            axeTurns.clear();
            barrelPlan.reset();
            index = 0;
            continue;
        }
        if (result.gaveUp && !result.failure.empty()) break;
        // Out of time, the person has given the map up too.
        if (status == Status::OUT_OF_TIME) result.gaveUp = person;
        result.failure = status == Status::OUT_OF_TIME ? "out of time after " + std::to_string(frameLimit) +
                                                             " frames at step " + std::to_string(index + 1) + ": " +
                                                             route->steps[std::min(index, route->steps.size() - 1)].describe()
                                                       : failure;
        result.failure += shutInTheWay(std::min(index, route->steps.size() - 1));
        break;
    }
    result.frames = play.frameCount() - start;
    result.healthLost = healthLost;
    if (result.gaveUp) result.gaveUpPlace = lastFeet;
    return result;
}

std::string LevelRunner::shutInTheWay(std::size_t index) const {
    auto p = player();
    if (!p || route->steps.empty()) return "";
    const RouteStep& step = route->steps[index];
    const Float playerX = p->x, feet = p->y;
    Float from = std::min(playerX, step.x), to = std::max(playerX, step.x);
    if (step.toX != 0 || step.toY != 0) {
        from = std::min(from, step.toX);
        to = std::max(to, step.toX);
    }
    const Int feetRow = Map::yToRow(feet);
    std::string shut;
    for (std::size_t i = 0; i < view->things.size(); ++i) {
        const auto& thing = view->things[i];
        if (!LevelView::blocks(thing) || thing.kind == LevelView::Kind::LASER) continue;
        // Its cell beside the player's body or on the way, still solid.
        const Float left = thing.column * Map::TILE_SIZE, right = left + Map::TILE_SIZE;
        if (right < from - Map::TILE_SIZE || left > to + Map::TILE_SIZE) continue;
        if (thing.row > feetRow || thing.row < feetRow - 2) continue;
        if (!Map::solid(thing.column, thing.row)) continue;
        shut += (shut.empty() ? "" : ", ") + view->describe(static_cast<Int>(i));
    }
    return shut.empty() ? "" : "; shut in the way: " + shut;
}

// ---------------------------------------------------------------- the command

namespace {

void report(const char* kind, const std::string& name, const std::string& text) {
    std::printf("%s: %s%s%s\n", kind, name.c_str(), text.empty() ? "" : ": ", text.c_str());
    std::fflush(stdout);
}

void say(bool printing, const char* kind, const std::string& name, const std::string& text) {
    if (printing) report(kind, name, text);
}

// The map of the group now up: the set's map by number, a place by id. The
// level number moves on as the last map's flag is reached, some frames
// before the new map is built: until then the old map, its player and its
// reached flag are still up.
bool mapUp(const LevelRunner::MapRun& map) {
    auto p = Player::players.empty() ? nullptr : Player::players.front();
    if (!PlayDriver::inLevel() || !p || !Game::player1HUD) return false;
    if (p->state == Sprites::STATE_LEVEL_COMPLETED || p->state == Sprites::STATE_LEVEL_EXIT) return false;
    for (const auto& object : Sprites::sprite) {
        if (object && object->state == Sprites::STATE_ACTIVE && std::dynamic_pointer_cast<Exit>(object)) return false;
    }
    return map.entry.map > 0 ? Game::currentLevel == map.entry.map && Game::currentArea == map.entry.area &&
                                   Game::currentLevelSet == map.entry.set
                             : Map::place == map.entry.place;
}

}  // namespace

std::vector<LevelRunner::MapRun> LevelRunner::shippedSet(Int area, Int set) {
    std::vector<MapRun> maps;
    for (const auto& entry : LevelCatalog::shipped(std::string(LANTERN_SOURCE_DIR) + "/assets/levels")) {
        if (entry.area != area || entry.set != set || entry.map == 0) continue;
        maps.emplace_back();
        maps.back().entry = entry;
    }
    return maps;
}

void LevelRunner::searchRoutes(PlayDriver& play, std::vector<MapRun>& maps, bool printing) {
    Assets::init();
    for (auto& map : maps) {
        std::string error;
        const std::string source = map.source.empty() ? LevelCatalog::readFile(map.entry.path) : map.source;
        map.view = LevelView::read(map.entry.name, source, error);
        if (!map.view) {
            map.failure = error;
            say(printing, "failed", map.entry.name, error);
            continue;
        }
        if (!map.hinted) map.view->notes.hints.clear();
        RouteSearch search(*map.view);
        map.route = search.find();
        if (!map.route.found) {
            map.failure = map.route.failure;
            say(printing, "failed", map.entry.name, map.route.failure);
            continue;
        }
        say(printing, "reachable", map.entry.name,
            std::to_string(map.route.steps.size()) + " steps, about " + std::to_string(map.route.frames) + " frames");
        if (!map.source.empty()) {
            const std::string level = LevelSource::toLevelText(map.source, error);
            play.writeUserFile("levels/" + std::to_string(map.entry.area) + "-" + std::to_string(map.entry.set) +
                                   "/map" + std::to_string(map.entry.map) + ".map",
                               level);
        }
    }
}

bool LevelRunner::playUp(MapRun& map, bool printing, bool endsSet) {
    if (!play.until([&] { return mapUp(map); }, 60 * SECONDS, map.entry.name)) {
        map.failure = "the map never came up; " + PlayDriver::where();
        say(printing, "failed", map.entry.name, map.failure);
        return false;
    }
    if (map.failure.empty()) {
        map.result = playMap(*map.view, map.route, frameLimitFor(map.route));
        if (map.result.finished) {
            say(printing, "finished", map.entry.name,
                "in " + std::to_string(map.result.frames) + " frames" +
                    (map.result.deaths ? ", after " + std::to_string(map.result.deaths) + " deaths" : ""));
        } else {
            map.failure = "the level runner: " + map.result.failure;
            say(printing, "failed", map.entry.name, map.failure);
        }
    }
    if (!map.result.finished && !skipsFailedMaps) return false;
    if (!map.result.finished) {
        // The game's skip key leads on to the next map, once the map is up
        // again (a death's restart takes no keys).
        play.releaseAll();
        play.until([] { return PlayDriver::inLevel() && player() && Game::resetTimer == 0; }, 20 * SECONDS,
                   "the map up for the skip key");
        play.frames(30);
        play.press('4');
    }
    // The end of a set: its results panel, left as a player leaves it.
    if (endsSet) return PlayerSteps(play).resultsToTheWorldMap();
    return true;
}

bool LevelRunner::playSet(std::vector<MapRun>& maps, bool printing) {
    for (std::size_t i = 0; i < maps.size(); ++i) {
        if (!playUp(maps[i], printing, i + 1 == maps.size())) return false;
    }
    return true;
}

const LevelRunner::MapRun* LevelRunner::onePlayer(std::vector<MapRun>& maps, bool printing) {
    const LevelRunner::MapRun* first = nullptr;
    for (auto& map : maps) {
        if (!map.view) continue;
        if (!first) {
            first = &map;
        } else if (!map.view->notes.samePlayerAs(first->view->notes)) {
            map.failure = "its player or quest notes differ from " + first->entry.name +
                          "'s: the runner plays a level set as one player, from the notes of its first map";
            say(printing, "failed", map.entry.name, map.failure);
        }
    }
    return first;
}

void LevelRunner::loadTestMap(MapRun& run, const std::string& name) {
    run.entry.name = name;
    run.entry.area = 1;
    run.entry.set = 9;
    run.entry.map = 1;
    run.source = LevelCatalog::readFile(std::string(LANTERN_SOURCE_DIR) + "/tests/data/levels/" + name + ".level");
}

bool LevelRunner::playable(const std::vector<MapRun>& maps, std::size_t index) {
    const MapRun& map = maps[index];
    return map.source.empty() || map.failure.empty();
}

void LevelRunner::playMaps(PlayDriver& play, std::vector<MapRun>& maps, bool printing) {
    searchRoutes(play, maps, printing);
    const MapRun* first = onePlayer(maps, printing);
    if (!first) return;
    bool any = false;
    for (std::size_t i = 0; i < maps.size(); ++i) any = any || playable(maps, i);
    // Nothing to play: the program is not started.
    if (!any) return;

    play.writeUserFile("saves/save0.xml", saveFor(first->view->notes));
    play.start();
    if (!play.until(PlayDriver::titleReady, 20 * SECONDS, "the title")) return;
    LevelRunner runner(play);
    for (std::size_t i = 0; i < maps.size(); ++i) {
        MapRun& map = maps[i];
        // A map given as a level source is written only once its route is
        // found: one that was not never comes up, and is left out (the maps
        // after it opened by themselves).
        if (!playable(maps, i)) continue;
        const bool inSet = map.entry.map > 0;
        const bool sameSet = i > 0 && playable(maps, i - 1) && inSet && maps[i - 1].entry.map == map.entry.map - 1;
        if (!sameSet) openLevel(inSet ? map.entry.area : 1, map.entry.set, inSet ? map.entry.map : map.entry.place);
        const bool nextInSet = i + 1 < maps.size() && playable(maps, i + 1) && inSet &&
                               maps[i + 1].entry.map == map.entry.map + 1;
        bool later = false;
        for (std::size_t k = i + 1; k < maps.size(); ++k) later = later || playable(maps, k);
        if (!runner.playUp(map, printing, !nextInSet && later)) return;
    }
}

namespace {

// The command's maps played inside a GoogleTest case, through which the
// driver reports; the count of maps finished printed after.
int playInACase(std::vector<LevelRunner::MapRun>& maps, const std::string& name) {
    if (maps.empty()) {
        std::printf("0 maps finished\n");
        return 0;
    }
    ::testing::RegisterTest("CheckLevels", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                            [&maps]() -> ::testing::Test* {
                                struct Run : ::testing::Test {
                                    std::vector<LevelRunner::MapRun>& maps;
                                    explicit Run(std::vector<LevelRunner::MapRun>& m) : maps(m) {}
                                    void TestBody() override {
                                        PlayDriver play;
                                        LevelRunner::playMaps(play, maps, true);
                                        for (const auto& line : play.errors())
                                            std::printf("note: a trace reports a fault: %s\n", line.c_str());
                                    }
                                };
                                return new Run(maps);
                            });
    ::testing::GTEST_FLAG(filter) = "CheckLevels.*";
    // A failure the driver reported (a wait that ran out) fails the run too.
    const bool quiet = RUN_ALL_TESTS() == 0;
    Int finished = 0;
    for (const auto& map : maps) finished += map.result.finished ? 1 : 0;
    std::printf("%d maps finished\n", finished);
    return quiet && finished == static_cast<Int>(maps.size()) ? 0 : 1;
}

}  // namespace

namespace {

// The maps of a group as the command names it: a level set's checked maps,
// "places" for the checked fixed places, or one map by name.
std::vector<LevelRunner::MapRun> groupMaps(const std::vector<LevelCatalog::Entry>& entries, const std::string& group) {
    std::vector<LevelRunner::MapRun> maps;
    const bool oneMap = group.find('/') != std::string::npos;
    for (const auto& entry : entries) {
        const std::string folder = entry.name.substr(0, entry.name.find('/'));
        const bool inGroup = oneMap             ? entry.name == group
                             : group == "places" ? entry.map == 0 && entry.area == 0
                                                 : entry.map > 0 && folder == group;
        // A map named alone is played whatever its notes say.
        if (!inGroup || (!oneMap && entry.handling != LevelCatalog::Handling::CHECKED)) continue;
        maps.emplace_back();
        maps.back().entry = entry;
    }
    return maps;
}

}  // namespace

int LevelRunner::runGroup(const std::vector<LevelCatalog::Entry>& entries, const std::string& group) {
    auto maps = groupMaps(entries, group);
    return playInACase(maps, group);
}

int LevelRunner::searchGroup(const std::vector<LevelCatalog::Entry>& entries, const std::string& group) {
    auto maps = groupMaps(entries, group);
    PlayDriver play;
    searchRoutes(play, maps, true);
    onePlayer(maps, true);
    Int proven = 0;
    for (const auto& map : maps) proven += map.failure.empty() ? 1 : 0;
    std::printf("%d maps reachable\n", proven);
    return proven == static_cast<Int>(maps.size()) ? 0 : 1;
}

int LevelRunner::runFile(const std::string& path) {
    std::vector<MapRun> maps(1);
    maps[0].entry.name = path;
    maps[0].entry.path = path;
    maps[0].entry.area = 1;
    maps[0].entry.set = 9;
    maps[0].entry.map = 1;
    maps[0].source = LevelCatalog::readFile(path);
    if (maps[0].source.empty()) {
        report("failed", path, "cannot be read");
        return 1;
    }
    return playInACase(maps, "file");
}

std::optional<LevelRunner::MapRun> LevelRunner::mapToTry(const std::vector<LevelCatalog::Entry>& entries,
                                                        const std::string& name, Newcomer::Measure measure,
                                                        std::string& error) {
    MapRun map;
    for (const auto& entry : entries) {
        if (entry.name == name) map.entry = entry;
    }
    if (map.entry.name.empty()) {
        if (name.size() <= 6 || name.substr(name.size() - 6) != ".level") {
            error = "no such map";
            return std::nullopt;
        }
        // A level source the game does not ship, played as map 1 of set 1-9.
        map.entry.name = map.entry.path = name;
        map.entry.area = 1;
        map.entry.set = 9;
        map.entry.map = 1;
        map.source = LevelCatalog::readFile(name);
        if (map.source.empty()) {
            error = "cannot be read";
            return std::nullopt;
        }
    }
    // The person finds its own way: no hints.
    map.hinted = measure == Newcomer::Measure::RUNNER;
    return map;
}

int LevelRunner::tryAsNewcomer(const std::vector<LevelCatalog::Entry>& entries, const std::string& name,
                               std::uint64_t seed, Newcomer::Measure measure) {
    std::string error;
    auto found = mapToTry(entries, name, measure, error);
    if (!found) {
        report("failed", name, error);
        return 2;
    }
    MapRun& map = *found;
    DifficultyTally::Try one;
    one.map = name;
    one.seed = seed;
    one.measure = measure;
    one.end = DifficultyTally::End::STOPPED;
    ::testing::RegisterTest(
        "CheckLevels", "newcomer", nullptr, nullptr, __FILE__, __LINE__, [&map, &one, seed]() -> ::testing::Test* {
            struct Try : ::testing::Test {
                MapRun& map;
                DifficultyTally::Try& one;
                std::uint64_t seed;
                Try(MapRun& m, DifficultyTally::Try& o, std::uint64_t s) : map(m), one(o), seed(s) {}
                void TestBody() override {
                    PlayDriver play(seed);
                    std::vector<MapRun> maps(1);
                    maps[0] = std::move(map);
                    searchRoutes(play, maps, false);
                    MapRun& run = maps[0];
                    if (!run.failure.empty()) {
                        one.reason = run.failure;
                        return;
                    }
                    play.writeUserFile("saves/save0.xml", saveFor(run.view->notes));
                    play.start();
                    if (!play.until(PlayDriver::titleReady, 20 * SECONDS, "the title")) return;
                    openLevel(run.entry.map > 0 ? run.entry.area : 1, run.entry.set,
                              run.entry.map > 0 ? run.entry.map : run.entry.place);
                    if (!play.until([&] { return mapUp(run); }, 60 * SECONDS, run.entry.name)) {
                        one.reason = "the map never came up";
                        return;
                    }
                    LevelRunner runner(play);
                    Newcomer newcomer(seed, one.measure);
                    runner.newcomer = &newcomer;
                    const Result result = runner.playMap(*run.view, run.route, frameLimitFor(run.route));
                    one.healthLost = result.healthLost;
                    if (result.finished) {
                        one.end = DifficultyTally::End::FINISHED;
                    } else if (result.deaths > 0) {
                        one.end = DifficultyTally::End::DIED;
                        one.diedX = result.deathPlace.x;
                        one.diedY = result.deathPlace.y;
                    } else if (result.gaveUp) {
                        one.end = DifficultyTally::End::STUCK;
                        one.diedX = result.gaveUpPlace.x;
                        one.diedY = result.gaveUpPlace.y;
                        one.reason = result.failure;
                    } else {
                        one.reason = result.failure;
                    }
                }
            };
            return new Try(map, one, seed);
        });
    ::testing::GTEST_FLAG(filter) = "CheckLevels.newcomer";
    const bool quiet = RUN_ALL_TESTS() == 0;
    if (!quiet && one.end == DifficultyTally::End::STOPPED && one.reason.empty())
        one.reason = "the program stopped the try (a wait ran out)";
    std::printf("%s\n", DifficultyTally::tryLine(one).c_str());
    std::fflush(stdout);
    return one.end == DifficultyTally::End::STOPPED ? 1 : 0;
}
