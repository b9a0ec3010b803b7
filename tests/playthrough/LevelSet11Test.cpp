// The forest's level set 1-1, entered from the world map: its maps ended one
// after the other, its ruby's results panel, and the way back to the map.
#include <cmath>
#include <functional>
#include <string>

#include <cstdio>
#include <cstdlib>

#include "app/Game.h"
#include "app/Main.h"
#include "platform/KeyCodes.h"
#include "enemies/FlyingJellyBomb.h"
#include "enemies/Mine.h"
#include "enemies/PatrollingFish.h"
#include "enemies/PatrollingFishRed.h"
#include "enemies/PufferFish.h"
#include "enemies/WallCrab.h"
#include "enemies/ranged/Critter_Rabbit.h"
#include "enemies/ranged/HotDogCannon.h"
#include "items/Rock.h"
#include "levelobjects/Door.h"
#include "levelobjects/JellyBomb.h"
#include "levelobjects/TestDummy.h"
#include "player/Player.h"
#include "playthrough/PlayTest.h"
#include "ui/Button.h"
#include "ui/EndOfLevel.h"
#include "ui/PauseMenu.h"
#include "world/Exit.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {

constexpr Int PLACE_WORLD_MAP = 900;
constexpr Int SECONDS = PlayDriver::FPS;

// Slot 0 of a player who has finished the tutorial and stands on the world
// map beside the forest, whose first level set is open.
const std::string BESIDE_THE_FOREST =
    "GIVE_LOCATION,EMPTY,TUTORIAL0,4,TUTORIAL_CALLBACK,1,QUEST_HAT,1,LEVEL_101,0,"
    "MAP_LOCATION_X,5700,MAP_LOCATION_Y,1180,PLAYER_GOLD,12,PLAYER_HP,3,PLAYER_HP_TOTAL,3,PLAYER_XP,0,"
    "PLAYER_XP_TARGET,50,PLAYER_LEVEL_HEALTH,0,PLAYER_LEVEL_STRENGTH,0,PLAYER_LEVEL_ROCK,0,";

bool onWorldMap() {
    Float x = 0, z = 0;
    return PlayDriver::inPlace(PLACE_WORLD_MAP) && PlayDriver::mapTokenPosition(x, z);
}

// Map `n` of 1-1 is up with its player standing in it.
bool onMap(Int n) {
    Float x = 0, y = 0;
    return PlayDriver::inLevel() && Game::currentArea == 1 && Game::currentLevelSet == 1 && Game::currentLevel == n &&
           PlayDriver::playerPosition(x, y);
}

// Whether a player of map `n` is leaving it through its flag: some exit of
// the map has been reached.
bool exitReached() {
    for (const auto& object : Sprites::sprite) {
        if (auto exit = std::dynamic_pointer_cast<Exit>(object); exit && exit->state == Sprites::STATE_ACTIVE) return true;
    }
    return false;
}

class LevelSet11 : public PlayTest {
protected:
    // Set once a map's own flag has been reached (a skipped map reaches none).
    bool leftByItsExit = false;

    // The first player, or null while none stands in the level.
    static std::shared_ptr<Player> player() {
        return Player::players.empty() ? nullptr : Player::players[0];
    }

    // A hittable enemy of the player within `reach` pixels ahead and about
    // its height; the forest's critters and the training dummy are no foes.
    static bool enemyInReach(const Player& p, Float reach) {
        for (const auto& e : Sprites::getEnemies(&p)) {
            if (!e || !e->visible || e->hp <= 0) continue;
            if (std::dynamic_pointer_cast<Critter_Rabbit>(e) || std::dynamic_pointer_cast<TestDummy>(e)) continue;
            const Float dx = (e->x - p.x) * p.facing;
            if (dx > -40 && dx < reach && std::abs(e->y - p.y) < 160) return true;
        }
        return false;
    }

    // A level-up panel, when one is up, is closed as the results panel's is.
    void closeLevelUp() {
        while (Game::levelup) {
            play.press(KeyCodes::DOWN);
            play.press('X');
        }
    }

    // A jump with the arrow toward `arrow` held: jump, let go at the top,
    // then jump again to glide with the giraffe until the ground.
    void jumpAndGlide(Int limit = 3 * SECONDS) {
        play.press('X', 18);
        play.keyDown('X');
        for (Int spent = 0; spent < limit; ++spent) {
            auto p = player();
            if (!p || (p->grounded > 0 && spent > PlayDriver::MIN_HOLD)) break;
            play.frames(1);
        }
        play.keyUp('X');
        play.frames(1);
    }

    // Walks the first player toward x = `targetX` as a player would: the
    // arrow held, a jump (and a glide) at a wall or a pit edge or when no
    // headway is made, a swing at an enemy in reach, up out of water. True
    // once within `near` of the target, or once the map has been left.
    bool walkTo(Float targetX, Int limit, const std::string& what, Float near = 40) {
        const Int map = Game::currentLevel;
        Float lastX = -1e9;
        Int stuck = 0;
        Float hpAtSwing = -1;  // none yet
        for (Int spent = 0; spent < limit; spent += PlayDriver::MIN_HOLD) {
            closeLevelUp();
            if (Game::currentLevel != map || Game::endoflevel) {
                play.releaseAll();
                return true;
            }
            auto p = player();
            if (exitReached()) leftByItsExit = true;
            if (!p || exitReached() || !PlayDriver::inLevel()) {
                play.releaseAll();
                play.frames(PlayDriver::MIN_HOLD);
                lastX = -1e9;
                continue;
            }
            const Float dx = targetX - p->x;
            if (std::abs(dx) < near) {
                play.releaseAll();
                return true;
            }
            const Int dir = dx > 0 ? 1 : -1;
            const Int arrow = dir > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT;
            const Int other = dir > 0 ? KeyCodes::LEFT : KeyCodes::RIGHT;
            if (play.isDown(other)) play.keyUp(other);
            if (!play.isDown(arrow)) play.keyDown(arrow);
            stuck = std::abs(p->x - lastX) < 3 ? stuck + 1 : 0;
            lastX = p->x;
            const Int column = Map::xToColumn(p->x), row = Map::yToRow(p->y - 1);
            const Int ahead = Map::xToColumn(p->x + dir * 70);
            const bool wall = Map::solid(ahead, row) || Map::solid(ahead, row - 1);
            const bool pit = !Map::solid(ahead, row + 1) && !Map::solid(ahead, row + 2) && Map::solid(column, row + 1);
            if (p->state == Sprites::STATE_SWIMMING) {
                // Up and on, out of the water.
                play.press({KeyCodes::UP}, 20);
            } else if (p->state == Sprites::STATE_EATEN) {
                // Swallowed: the rock key, pressed again and again (a press
                // counts once its predecessor is some 20 frames old), hurts
                // the eater from inside until it lets go.
                play.press('Z');
                play.frames(16);
            } else if (p->grounded > 0 && pit) {
                // Over a pit first, foes or not: a fall costs the life.
                jumpAndGlide();
                stuck = 0;
            } else if (enemyInReach(*p, 230)) {
                // Swing; a foe that has hurt the player since the last swing
                // is jumped over instead.
                if (hpAtSwing >= 0 && p->hp < hpAtSwing && p->grounded > 0) {
                    jumpAndGlide();
                } else {
                    play.press('C');
                }
                hpAtSwing = p->hp;
            } else if (p->grounded > 0 && (wall || stuck >= 2)) {
                jumpAndGlide();
                stuck = 0;
            } else {
                play.frames(PlayDriver::MIN_HOLD);
            }
            if (std::getenv("LEVELSET_LOG") && spent % 24 == 0)
                std::printf("%s t=%d x=%.0f y=%.0f g=%d st=%d hp=%.1f\n", what.c_str(), play.frameCount(), p->x, p->y,
                            p->grounded, p->state, p->hp);
        }
        play.releaseAll();
        ADD_FAILURE() << "never got to " << what << ": " << PlayDriver::where();
        return false;
    }

    // Each map's road, played by keys; each returns once its flag has taken
    // the player to the next map (map 5: once the results panel is up).
    void leaveFor(Int next) {
        ASSERT_TRUE(play.until([next] { return onMap(next); }, 20 * SECONDS, "map " + std::to_string(next)));
        EXPECT_TRUE(leftByItsExit) << "map " << next - 1 << " was not left through its flag";
        leftByItsExit = false;
    }

    // Map 1: the lever opens the first door; the smashable block opens the
    // second for good (its pad would hold it open only three seconds).
    void playMap1() {
        ASSERT_TRUE(walkTo(7 * 80 + 40, 30 * SECONDS, "map 1's lever"));
        play.press('A');
        play.frames(40);
        ASSERT_TRUE(walkTo(15 * 80 + 40, 30 * SECONDS, "map 1's smashable block"));
        play.press('C');
        play.frames(20);
        play.press('C');
        ASSERT_TRUE(walkTo(62 * 80 + 40, 40 * SECONDS, "map 1's flag"));
        leaveFor(2);
    }

    // Map 2: the ink sprayer and the barrel thrower between x 950 and 1700
    // wear a player down who only walks and swings.
    void playMap2() {
        if (!std::getenv("LEVELSET_TAIL")) GTEST_SKIP() << "map 2 is not yet played by this script";
        ASSERT_TRUE(walkTo(44 * 80 + 40, 40 * SECONDS, "map 2's flag"));
        leaveFor(3);
    }

    // With LEVELSET_LOG: one line of where map 3's player is, at a step.
    void map3Log(const char* step) {
        auto p = player();
        if (!std::getenv("LEVELSET_LOG") || !p) return;
        std::printf("map3 %s t=%d x=%.0f y=%.0f g=%d st=%d hp=%.1f\n", step, play.frameCount(), p->x, p->y,
                    p->grounded, p->state, p->hp);
    }

    // A hittable foe within `reach` ahead of the player and `rise` above or
    // below its feet.
    static std::shared_ptr<GameObject> map3FoeNear(const Player& p, Float reach, Float rise) {
        for (const auto& e : Sprites::getEnemies(&p)) {
            if (!e || !e->visible || e->hp <= 0 || !e->canBeHit) continue;
            if (std::dynamic_pointer_cast<Critter_Rabbit>(e)) continue;
            const Float dx = (e->x - p.x) * p.facing;
            if (dx > -40 && dx < reach && std::abs(e->y - p.y) < rise) return e;
        }
        return nullptr;
    }

    // The shaft between the walls of columns 13 and 16: from its foot, a
    // jump up the right wall, then a wall jump each time the player clings
    // to a side; the right arrow stays held, so the leap off the left wall's
    // top lands on the ledge over the right one.
    bool map3ClimbShaft() {
        if (!walkTo(15 * 80 + 10, 20 * SECONDS, "the foot of map 3's shaft", 20)) return false;
        play.keyDown(KeyCodes::RIGHT);
        for (Int spent = 0; spent < 20 * SECONDS;) {
            auto p = player();
            if (!p) break;
            if (p->grounded > 0 && p->y <= 3 * 80 + 1 && p->x > 16 * 80) {
                play.releaseAll();
                return true;
            }
            if (p->state == Sprites::STATE_WALL_SLIDE || p->grounded > 0) {
                map3Log("shaft jump");
                play.press('X', 10);
                spent += 11;
            } else {
                play.frames(1);
                ++spent;
            }
        }
        play.releaseAll();
        ADD_FAILURE() << "never climbed map 3's shaft: " << PlayDriver::where();
        return false;
    }

    // Off the ledge's far end without a jump (a glide from that height
    // would carry the player over the floor below into the chasm), then the
    // leap from the floor's edge with a glide onto the low platform.
    bool map3GlideTheGap() {
        if (!walkTo(27 * 80 + 20, 20 * SECONDS, "the end of map 3's ledge", 20)) return false;
        play.keyDown(KeyCodes::RIGHT);
        if (!play.until([this] { auto p = player(); return p && p->x > 28 * 80 + 20; }, 3 * SECONDS, "off map 3's ledge"))
            return false;
        play.keyUp(KeyCodes::RIGHT);
        if (!play.until([this] { auto p = player(); return p && p->grounded > 0 && p->y > 12 * 80; }, 5 * SECONDS,
                        "the floor under map 3's ledge"))
            return false;
        map3Log("under the ledge");
        play.keyDown(KeyCodes::RIGHT);
        if (!play.until([this] { auto p = player(); return p && p->x > 30 * 80 + 30; }, 5 * SECONDS,
                        "the edge of map 3's gap"))
            return false;
        jumpAndGlide(6 * SECONDS);
        play.releaseAll();
        map3Log("over the gap");
        auto p = player();
        return p && p->grounded > 0 && p->x > 38 * 80 && p->x < 45 * 80;
    }

    // From the low platform's end: a jump, then the grapple (up) to each
    // point in turn while it is ahead and in reach; the last swing's fling
    // lands the player beyond the chasm.
    bool map3SwingTheChasm() {
        play.keyDown(KeyCodes::RIGHT);
        if (!play.until([this] { auto p = player(); return p && p->x > 44 * 80 + 40; }, 5 * SECONDS,
                        "the end of map 3's low platform"))
            return false;
        play.press('X', 12);
        for (Int spent = 0; spent < 8 * SECONDS; ++spent) {
            auto p = player();
            if (!p) break;
            if (p->grounded > 0 && p->x > 59 * 80) {
                play.releaseAll();
                map3Log("over the chasm");
                return true;
            }
            if (p->closestGrapple && p->state != Sprites::STATE_SWING && !play.isDown(KeyCodes::UP)) {
                map3Log("grapple");
                play.press(KeyCodes::UP);
            } else {
                play.frames(1);
            }
        }
        play.releaseAll();
        ADD_FAILURE() << "never swung over map 3's chasm: " << PlayDriver::where();
        return false;
    }

    // The flying cannon that wakes over the chasm hunts the player from
    // then on, hovering beside or above it and firing its beam now and
    // then; it is brought down with the rock: thrown up when it hovers
    // overhead, straight at it when it hovers low beside.
    bool map3DownTheCannon() {
        // A stride toward the cannon, but never back over the chasm's edge.
        const auto strideToward = [this](Float dx) {
            auto p = player();
            if (dx < 0 && p && p->x < 60 * 80) play.frames(PlayDriver::MIN_HOLD);
            else play.press(dx > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT);
        };
        for (Int spent = 0; spent < 40 * SECONDS; spent += PlayDriver::MIN_HOLD) {
            std::shared_ptr<HotDogCannon> cannon;
            for (const auto& object : Sprites::sprite)
                if (auto c = std::dynamic_pointer_cast<HotDogCannon>(object); c && c->state != -2 && c->hp > 0)
                    cannon = c;
            auto p = player();
            if (!p) break;
            if (!cannon) {
                map3Log("cannon down");
                return true;
            }
            if (cannon->state == Sprites::STATE_IDLE &&
                Utils::distanceBetweenPoints(cannon->x, cannon->y, p->x, p->y) > 330) {
                // It lost the player (it settled while the player was
                // knocked back) and rests out of reach over the chasm:
                // harmless unless the player comes back.
                map3Log("cannon resting");
                return true;
            }
            const Float dx = cannon->x - p->x, dy = cannon->y - p->y;
            const bool rockReady = p->rock && p->rock->state == Sprites::STATE_IDLE;
            if (p->grounded <= 0 || !rockReady) {
                play.frames(PlayDriver::MIN_HOLD);
            } else if (std::abs(dx) > 300) {
                // Out of the rock's range (the cannon keeps its place while
                // it fires): a stride toward it.
                strideToward(dx);
            } else if (std::abs(dx) < 50) {
                play.press({KeyCodes::UP, 'Z'});
            } else if ((dx > 0) != (p->facing > 0)) {
                play.press(dx > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT);
            } else if (dy > -110 && std::abs(dx) < 260) {
                play.press('Z');
            } else {
                // Too high beside: a stride under it (it keeps its place
                // while it aims or cools down, and otherwise soon moves to
                // another of its places).
                strideToward(dx);
            }
        }
        ADD_FAILURE() << "never brought down map 3's flying cannon: " << PlayDriver::where();
        return false;
    }

    // The pool: a leap with a glide from its left bank as far over the water
    // as it carries, then a swim along the surface (right and up held, so
    // the player keeps breaking out of it) to the right bank, away from the
    // jellyfish and the puffer fish below.
    bool map3CrossThePool() {
        if (!walkTo(80 * 80 + 30, 20 * SECONDS, "the foot of map 3's steps", 30)) return false;
        // Up the steps by plain jumps (a glide from them would drop the
        // player into the pool's middle), the fly on them struck first.
        play.keyDown(KeyCodes::RIGHT);
        for (Int spent = 0;; spent += PlayDriver::MIN_HOLD) {
            auto p = player();
            if (!p || spent > 10 * SECONDS) {
                ADD_FAILURE() << "never climbed map 3's steps: " << PlayDriver::where();
                return false;
            }
            if (p->x > 84 * 80 + 10) {
                // On the top step: no further, the pool is next.
                if (play.isDown(KeyCodes::RIGHT)) play.keyUp(KeyCodes::RIGHT);
                if (p->grounded > 0) break;
                play.frames(1);
                continue;
            }
            if (!play.isDown(KeyCodes::RIGHT)) play.keyDown(KeyCodes::RIGHT);
            const Int row = Map::yToRow(p->y - 1);
            if (auto foe = map3FoeNear(*p, 200, 200)) {
                map3Log("strike on the steps");
                // A foe on a step above is struck from a jump.
                if (foe->y < p->y - 40 && p->grounded > 0) {
                    play.keyDown('X');
                    play.frames(10);
                    play.press('C');
                    play.keyUp('X');
                } else {
                    play.press('C');
                }
            } else if (p->grounded > 0 && Map::solid(Map::xToColumn(p->x + 50), row)) {
                play.press('X', 12);
            } else {
                play.frames(PlayDriver::MIN_HOLD);
            }
        }
        map3Log("top of the steps");
        // The leap waits for the puffer fish to have shrunk a while ago
        // enough to stay harmless for the glide and the swim, and for the
        // slow jellyfish near the surface to be in the pool's left part,
        // away from where the glide comes down.
        const auto calm = [] {
            for (const auto& object : Sprites::sprite) {
                if (auto fish = std::dynamic_pointer_cast<PufferFish>(object);
                    fish && !(fish->state == Sprites::STATE_IDLE && fish->timer > 130))
                    return false;
                if (auto jelly = std::dynamic_pointer_cast<PatrollingFish>(object);
                    jelly && !std::dynamic_pointer_cast<PatrollingFishRed>(object) && jelly->x > 91 * 80)
                    return false;
            }
            return true;
        };
        for (Int waited = 0; waited < 15 * SECONDS && !calm(); ++waited) play.frames(1);
        play.keyDown(KeyCodes::RIGHT);
        if (!play.until([this] { auto p = player(); return p && p->x > 85 * 80 + 50; }, 3 * SECONDS,
                        "the edge of map 3's pool"))
            return false;
        jumpAndGlide(4 * SECONDS);
        map3Log("into the pool");
        play.keyDown(KeyCodes::RIGHT);
        play.keyDown(KeyCodes::UP);
        const bool out = play.until(
            [this] {
                auto p = player();
                return p && p->grounded > 0 && p->x > 98 * 80 && p->state != Sprites::STATE_SWIMMING;
            },
            10 * SECONDS, "the right bank of map 3's pool");
        play.releaseAll();
        map3Log("out of the pool");
        return out;
    }

    // Map 3's crab of a surface: the one whose crawl line (its y) is within
    // `band` of `y` and whose x lies between `fromX` and `toX`.
    static std::shared_ptr<WallCrab> map3Crab(Float fromX, Float toX, Float y, Float band) {
        for (const auto& object : Sprites::sprite) {
            auto crab = std::dynamic_pointer_cast<WallCrab>(object);
            if (crab && crab->x >= fromX && crab->x <= toX && std::abs(crab->y - y) <= band) return crab;
        }
        return nullptr;
    }

    // From the pool's right bank over the floor crab (a jump when it comes
    // within a stride), the flies struck, to the two-tile bump of column
    // 110, which is jumped while the crab on its face is low.
    bool map3PassTheCrabs() {
        const Float floor = 9 * 80;
        for (Int spent = 0; spent < 20 * SECONDS; spent += PlayDriver::MIN_HOLD) {
            auto p = player();
            if (!p) break;
            if (p->grounded > 0 && p->x > 111 * 80) {
                play.releaseAll();
                map3Log("past the crabs");
                return true;
            }
            auto floorCrab = map3Crab(98 * 80, 110 * 80, floor - 20, 40);
            auto wallCrab = map3Crab(109 * 80, 110 * 80, 7 * 80 + 80, 100);
            const bool atBump = p->x > 107 * 80 + 40 && p->x < 110 * 80;
            const Float crabAhead = floorCrab ? floorCrab->x - p->x : -1e9;
            // The floor crab coming from behind is as near as one ahead.
            const bool crabClose = floorCrab && ((crabAhead > 0 && crabAhead < 170) ||
                                                 (crabAhead <= 0 && crabAhead > -90 && floorCrab->vx > 0));
            if (map3FoeNear(*p, 180, 60)) {
                play.press('C');
            } else if (p->grounded > 0 && crabClose) {
                play.keyDown(KeyCodes::RIGHT);
                play.press('X', 10);
            } else if (p->grounded > 0 && atBump) {
                // Before the bump: a run-up and a jump while its crab is low
                // on the face, else a wait clear of it.
                if (!wallCrab || wallCrab->y > floor - 60) {
                    if (!play.isDown(KeyCodes::RIGHT)) play.keyDown(KeyCodes::RIGHT);
                    if (p->x > 108 * 80 + 50) play.press('X', 12);
                    else play.frames(1);
                } else {
                    play.releaseAll();
                    if (p->x > 108 * 80 + 20) play.press(KeyCodes::LEFT);
                    else play.frames(PlayDriver::MIN_HOLD);
                }
            } else {
                if (!play.isDown(KeyCodes::RIGHT)) play.keyDown(KeyCodes::RIGHT);
                play.frames(PlayDriver::MIN_HOLD);
            }
        }
        play.releaseAll();
        ADD_FAILURE() << "never got past map 3's crabs: " << PlayDriver::where();
        return false;
    }

    // From the bump on to the dip before the hungry creature: the arrow
    // held, a swing at each foe in reach (the purple monster, the hot dog),
    // a jump over each mine the hot dog has dropped ahead, a jump at a wall,
    // and the rock key pressed again and again if swallowed.
    bool map3PassTheHotDog() {
        const Float goal = 144 * 80 + 40;
        Float lastX = -1e9;
        for (Int spent = 0; spent < 40 * SECONDS; spent += PlayDriver::MIN_HOLD) {
            auto p = player();
            if (!p) break;
            if (p->x > goal) {
                play.releaseAll();
                map3Log("past the hot dog");
                return true;
            }
            bool mineAhead = false;
            for (const auto& object : Sprites::sprite) {
                if (!std::dynamic_pointer_cast<Mine>(object) || object->state == -2) continue;
                const Float dx = object->x - p->x;
                mineAhead = mineAhead || (dx > 0 && dx < 190 && std::abs(object->y - p->y) < 80);
            }
            const bool stuck = std::abs(p->x - lastX) < 3;
            lastX = p->x;
            if (!play.isDown(KeyCodes::RIGHT)) play.keyDown(KeyCodes::RIGHT);
            if (p->state == Sprites::STATE_EATEN) {
                play.press('Z');
                play.frames(16);
            } else if (p->grounded > 0 && mineAhead) {
                map3Log("over a mine");
                play.press('X', 12);
            } else if (map3FoeNear(*p, 200, 120)) {
                play.press('C');
            } else if (p->grounded > 0 && stuck) {
                play.press('X', 12);
            } else {
                play.frames(PlayDriver::MIN_HOLD);
            }
        }
        play.releaseAll();
        ADD_FAILURE() << "never got past map 3's hot dog: " << PlayDriver::where();
        return false;
    }

    // Map 3's door, open once the flying bomb linked to it has blown up.
    static bool map3DoorOpen() {
        for (const auto& object : Sprites::sprite)
            if (auto door = std::dynamic_pointer_cast<Door>(object)) return door->state != Sprites::STATE_ON;
        return true;
    }

    // The jelly bombs before the door: each that hops or floats into reach
    // is struck away (a struck flying bomb flies at the nearest foe beyond
    // it and blows up there); the player backs off from a lit one. Then a
    // few steps on wake the flying bomb over the door, which, struck the
    // same way, blows up at the shield generator and so opens the door.
    bool map3OpenTheDoor() {
        const Float post = 180 * 80 + 40;
        for (Int spent = 0; spent < 40 * SECONDS; spent += PlayDriver::MIN_HOLD) {
            auto p = player();
            if (!p) break;
            std::shared_ptr<GameObject> lit, near, inRange, above;
            bool bombsLeft = false;
            for (const auto& object : Sprites::sprite) {
                const bool ground = std::dynamic_pointer_cast<JellyBomb>(object) != nullptr;
                const bool flying = std::dynamic_pointer_cast<FlyingJellyBomb>(object) != nullptr;
                if ((!ground && !flying) || object->state == -2) continue;
                bombsLeft = bombsLeft || object->x < 191 * 80;
                const Float dx = object->x - p->x, dy = object->y - p->y;
                if (object->state == Sprites::STATE_ACTIVE) {
                    if (std::abs(dx) < 300 && std::abs(dy) < 300) lit = object;
                } else if (std::abs(dx) < 170 && dy > -100 && dy < 80) {
                    near = object;
                } else if (flying && std::abs(dx) < 170 && dy > -260 && dy <= -100) {
                    above = object;
                } else if (dx * p->facing > 0 && std::abs(dx) < 260 && std::abs(object->y - (p->y - 37)) < 50) {
                    inRange = object;
                }
            }
            if (map3DoorOpen() && !lit) {
                play.releaseAll();
                map3Log("door open");
                return true;
            }
            if (lit) {
                // Away from the fuse.
                play.releaseAll();
                play.keyDown(lit->x > p->x ? KeyCodes::LEFT : KeyCodes::RIGHT);
                play.frames(PlayDriver::MIN_HOLD);
            } else if (inRange && p->rock && p->rock->state == Sprites::STATE_IDLE && p->grounded > 0) {
                // The rock lights a bomb from afar and knocks it farther.
                play.releaseAll();
                map3Log("rock at a bomb");
                play.press('Z');
            } else if (above) {
                // A flying bomb still over the sword: back off a stride; it
                // follows down to the player's height.
                play.releaseAll();
                play.press(above->x > p->x ? KeyCodes::LEFT : KeyCodes::RIGHT);
            } else if (near) {
                play.releaseAll();
                if ((near->x > p->x) != (p->facing > 0)) play.press(near->x > p->x ? KeyCodes::RIGHT : KeyCodes::LEFT);
                map3Log("strike a bomb");
                play.press('C');
            } else {
                // Wait at the post for the bombs to come; once those before
                // the door are gone, on toward the one over it.
                const Float goal = bombsLeft && spent < 15 * SECONDS ? post : 187 * 80;
                play.releaseAll();
                if (std::abs(goal - p->x) > 30) play.keyDown(goal > p->x ? KeyCodes::RIGHT : KeyCodes::LEFT);
                play.frames(PlayDriver::MIN_HOLD);
            }
        }
        play.releaseAll();
        ADD_FAILURE() << "map 3's door never opened: " << PlayDriver::where();
        return false;
    }

    // Map 3: the wall-jump shaft, the glide gap, the grapple points (and
    // the flying cannon they wake), the pool, the crabs, the hot dog's
    // mines, the creature that swallows, and the door a jelly bomb opens;
    // the shielded and healed foes beyond are fought on the way to the flag.
    void playMap3() {
        ASSERT_TRUE(map3ClimbShaft());
        ASSERT_TRUE(map3GlideTheGap());
        ASSERT_TRUE(map3SwingTheChasm());
        ASSERT_TRUE(map3DownTheCannon());
        ASSERT_TRUE(map3CrossThePool());
        ASSERT_TRUE(map3PassTheCrabs());
        ASSERT_TRUE(map3PassTheHotDog());
        ASSERT_TRUE(walkTo(180 * 80 + 40, 40 * SECONDS, "map 3's jelly bombs"));
        ASSERT_TRUE(map3OpenTheDoor());
        ASSERT_TRUE(walkTo(223 * 80 + 40, 60 * SECONDS, "map 3's flag"));
        map3Log("at the flag");
        leaveFor(4);
    }

    // Map 4: the lever-shown platform, the moving platform, trampolines,
    // the conveyor, the zip line and the vine, the move block and the
    // four-light door.
    void playMap4() {
        GTEST_SKIP() << "map 4 is not yet played by this script";
    }

    // Map 5: the hazards, the colour puzzle, the hoop and the
    // remote-controlled bee; its ruby ends the set.
    void playMap5() {
        GTEST_SKIP() << "map 5 is not yet played by this script";
    }

    // While developing one map's road: LEVELSET_FROM=n skips the maps before
    // map n with "4" (the game's skip key) instead of playing them. True when
    // map `n` was skipped.
    bool skippedWhileDeveloping(Int n) {
        const char* from = std::getenv("LEVELSET_FROM");
        if (!from || n >= std::atoi(from)) return false;
        play.frames(30);
        play.press('4');
        EXPECT_TRUE(play.until([n] { return onMap(n + 1); }, 20 * SECONDS, "map " + std::to_string(n + 1)));
        leftByItsExit = false;
        return true;
    }

    // From the title to map 1 of 1-1: Continue, walk to the forest, X.
    void enterFromWorldMap() {
        play.writeUserFile("saves/save0.xml", BESIDE_THE_FOREST);
        startAtTitle();
        play.press(KeyCodes::ENTER);
        ASSERT_TRUE(play.until(onWorldMap, 20 * SECONDS, "the world map"));
        Float x = 0, z = 0;
        ASSERT_TRUE(PlayDriver::mapLocation("forest", x, z));
        ASSERT_TRUE(play.walkMapTokenTo(x, z, 60, 20 * SECONDS, "the forest"));
        play.press('X');
        ASSERT_TRUE(play.until([] { return onMap(1); }, 20 * SECONDS, "map 1 of 1-1"));
    }
};

}  // namespace

// One P opens the pause menu in a map. "4" skips a map through its one exit;
// on map 5, whose ruby ends the set before a flag exit, the skip ends the
// set: the results panel, then the world map. Every map has its HUD.
TEST_F(LevelSet11, SkippingEachMapEndsTheSetThroughItsRuby) {
    enterFromWorldMap();
    // One P opens the pause menu with its three entries in view; one more
    // closes it.
    play.press('P');
    ASSERT_TRUE(play.until([] { return Game::pauseMenu != nullptr; }, 10, "the pause menu"));
    play.frames(40);
    for (const auto& entry : {Game::pauseMenu->btn1, Game::pauseMenu->btn2, Game::pauseMenu->btn3}) {
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->visible && entry->layer == 0 && std::abs(entry->oy) < 1) << entry->string;
    }
    play.press('P');
    ASSERT_TRUE(play.until([] { return !Game::pauseMenu && !Game::paused; }, 10, "the pause menu to close"));
    for (Int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("map " + std::to_string(n));
        EXPECT_NE(Game::player1HUD, nullptr);
        play.frames(30);
        play.press('4');
        ASSERT_TRUE(play.until([n] { return onMap(n + 1); }, 20 * SECONDS, "the next map"));
    }
    EXPECT_NE(Game::player1HUD, nullptr);
    play.frames(30);
    play.press('4');
    ASSERT_TRUE(play.until([] { return Game::endoflevel != nullptr; }, 20 * SECONDS, "the results panel"));
    // The panel leaves with A (X) once it takes input; a level-up panel
    // may come first and is counted.
    int levelUps = 0;
    bool wasUp = false;
    for (Int spent = 0; spent < 60 * SECONDS && !onWorldMap() && !onMap(1); spent += PlayDriver::MIN_HOLD + 1) {
        const bool up = Game::levelup != nullptr;
        if (up && !wasUp) ++levelUps;
        wasUp = up;
        if (up) play.press(KeyCodes::DOWN);
        play.press('X');
    }
    EXPECT_TRUE(onWorldMap()) << "the set did not end on the world map";
    EXPECT_LE(levelUps, 1);
    EXPECT_EQ(PlayDriver::quest("LEVEL_101"), 1);
}

// Maps 1 to 5 of 1-1 played by keys, each left through its own flag: walk,
// jump walls and pits, glide over wide ones, swing at enemies, pull levers,
// solve each map's puzzle; map 5's ruby ends the set, its results panel
// leads to the world map.
TEST_F(LevelSet11, PlayingEachMapEndsTheSetThroughItsRuby) {
    enterFromWorldMap();
    const std::function<void()> maps[] = {[this] { playMap1(); }, [this] { playMap2(); }, [this] { playMap3(); },
                                          [this] { playMap4(); }, [this] { playMap5(); }};
    for (Int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("map " + std::to_string(n));
        if (skippedWhileDeveloping(n)) continue;
        maps[n - 1]();
        if (HasFatalFailure() || IsSkipped()) return;
        EXPECT_NE(Game::player1HUD, nullptr);
    }
    ASSERT_TRUE(play.until([] { return Game::endoflevel != nullptr; }, 20 * SECONDS, "the results panel"));
    for (Int spent = 0; spent < 60 * SECONDS && !onWorldMap(); spent += PlayDriver::MIN_HOLD + 1) {
        if (Game::levelup) play.press(KeyCodes::DOWN);
        play.press('X');
    }
    EXPECT_TRUE(onWorldMap()) << "the set did not end on the world map";
    EXPECT_EQ(PlayDriver::quest("LEVEL_101"), 1);
}
