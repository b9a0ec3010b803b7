// The forest's level set 1-1, entered from the world map: its maps ended one
// after the other, its ruby's results panel, and the way back to the map.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <cstdio>
#include <cstdlib>

#include "app/Game.h"
#include "app/Main.h"
#include "platform/KeyCodes.h"
#include "enemies/Enemy.h"
#include "enemies/Enemy_Deer_Big.h"
#include "enemies/FlyingJellyBomb.h"
#include "enemies/Mine.h"
#include "enemies/PatrollingFish.h"
#include "enemies/PatrollingFishRed.h"
#include "enemies/PufferFish.h"
#include "enemies/ShieldGenerator.h"
#include "enemies/WallCrab.h"
#include "enemies/ranged/BarrelThrower.h"
#include "enemies/ranged/Critter_Rabbit.h"
#include "enemies/ranged/HotDogCannon.h"
#include "enemies/ranged/InkSprayer.h"
#include "items/Rock.h"
#include "levelobjects/JellyBomb.h"
#include "levelobjects/TestDummy.h"
#include "player/Player.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "ui/Button.h"
#include "ui/EndOfLevel.h"
#include "ui/PauseMenu.h"
#include "levelobjects/ColourLink.h"
#include "levelobjects/Door.h"
#include "levelobjects/ExplosiveBlock.h"
#include "levelobjects/LaserBlock.h"
#include "levelobjects/PressurePad.h"
#include "levelobjects/RemoteControl.h"
#include "levelobjects/RemoteControlConsole.h"
#include "levelobjects/RemoteControlSwitch.h"
#include "levelobjects/SimonSays.h"
#include "levelobjects/Spike.h"
#include "levelobjects/SwingingAxe.h"
#include "levelobjects/Switch.h"
#include "levelobjects/SwitchSmashable.h"
#include "levelobjects/UnderwaterHoop.h"
#include "world/Exit.h"
#include "world/Impact.h"
#include "world/RubyExit.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {

constexpr Int SECONDS = PlayDriver::FPS;

// Slot 0 of a player who has finished the tutorial and stands on the world
// map beside the forest, whose first level set is open.
const std::string BESIDE_THE_FOREST =
    "GIVE_LOCATION,EMPTY,TUTORIAL0,4,TUTORIAL_CALLBACK,1,QUEST_HAT,1,LEVEL_101,0,"
    "MAP_LOCATION_X,5700,MAP_LOCATION_Y,1180,PLAYER_GOLD,12,PLAYER_HP,3,PLAYER_HP_TOTAL,3,PLAYER_XP,0,"
    "PLAYER_XP_TARGET,50,PLAYER_LEVEL_HEALTH,0,PLAYER_LEVEL_STRENGTH,0,PLAYER_LEVEL_ROCK,0,";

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

// Map `n` has replaced the one before it. The level number moves on as the
// last map's flag is reached, some frames before the new map is built: until
// then the last map, its player and its reached flag are still up.
bool nextMapUp(Int n) { return onMap(n) && Game::player1HUD && !exitReached(); }

class LevelSet11 : public PlayTest {
protected:
    // Set once a map's own flag has been reached (a skipped map reaches none).
    bool leftByItsExit = false;

    // The first player, or null while none stands in the level.
    static std::shared_ptr<Player> player() { return PlayerSteps::player(); }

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
        ASSERT_TRUE(play.until([next] { return nextMapUp(next); }, 20 * SECONDS, "map " + std::to_string(next)));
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

    // The first object of kind T still in map 2's play, or null.
    template <class T>
    static std::shared_ptr<T> map2Find() {
        for (const auto& o : Sprites::sprite) {
            auto found = std::dynamic_pointer_cast<T>(o);
            if (found && found->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) return found;
        }
        return nullptr;
    }

    // Cuts down the ink sprayer that patrols between the lever and the pit:
    // face it, step up to it and swing, never past the pit's edge. Done
    // once it is gone, or has been knocked (or kicked by its own shots)
    // into the pit.
    void map2CutDownSprayer() {
        for (Int spent = 0; spent < 40 * SECONDS; spent += PlayDriver::MIN_HOLD) {
            auto sprayer = map2Find<InkSprayer>();
            auto p = player();
            if (!sprayer || !p || sprayer->y > 13 * 80 + 60) return;
            const Float dx = sprayer->x - p->x;
            const Int toward = dx > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT;
            const bool facingIt = (dx > 0) == (p->facing > 0);
            if (!facingIt || (std::abs(dx) > 120 && p->x < 15 * 80)) play.press(toward);
            else play.press('C');
        }
        ADD_FAILURE() << "the ink sprayer was never cut down: " << PlayDriver::where();
    }

    // The pit and the barrel thrower beyond it. Its barrels bounce toward
    // the pit and drop into it; one that meets a player on the far side
    // knocks it back into the pit. So: from the pit's edge, jump 58 frames
    // after a throw, passing over that barrel as it drops into the pit, run
    // on and break the thrower with a rock before its next throw (150
    // frames after the last).
    void map2BreakThrower() {
        auto thrower = map2Find<BarrelThrower>();
        ASSERT_TRUE(thrower);
        ASSERT_TRUE(play.until([&] { return thrower->state == Sprites::STATE_IDLE && thrower->timer == 58; },
                               20 * SECONDS, "map 2's barrel thrower to throw"));
        play.press({KeyCodes::RIGHT, 'X'}, 14);
        play.keyDown(KeyCodes::RIGHT);
        ASSERT_TRUE(play.until(
            [this] {
                auto p = player();
                return p && p->grounded > 0 && p->x > 19 * 80 + 40;
            },
            2 * SECONDS, "map 2's far side of the pit"));
        play.keyUp(KeyCodes::RIGHT);
        play.press('Z');
        ASSERT_TRUE(play.until([&] { return thrower->state == Sprites::STATE_ABOUT_TO_BE_CLEARED; }, SECONDS,
                               "map 2's barrel thrower to break"));
    }

    // The big deer and the door's enemy by the flag. A blow does not break
    // the big deer's wind-up: it is struck while it winds up, dodged (a
    // step back out of its reach) just before its blow lands and struck
    // again once the blow is spent. The small one's wind-up breaks under a
    // blow. Swings are made from the ground only (a swing in the air holds
    // the player there, where it cannot dodge), and the pool is left only
    // while no wind-up is under way.
    void map2FightByTheFlag() {
        for (Int spent = 0; spent < 40 * SECONDS; spent += PlayDriver::MIN_HOLD) {
            // The flag may be reached in the fight.
            if (exitReached()) {
                leftByItsExit = true;
                play.releaseAll();
                return;
            }
            auto p = player();
            if (!p) return;
            // The nearest foe; the nearest one winding up within reach of
            // a dodge; and one whose blow is about to land.
            std::shared_ptr<Enemy> nearest, winding, threat;
            for (const auto& o : Sprites::sprite) {
                auto foe = std::dynamic_pointer_cast<Enemy>(o);
                if (!foe || !foe->visible || foe->hp <= 0 || foe->state == Sprites::STATE_ABOUT_TO_BE_CLEARED ||
                    foe->x < 37 * 80 || foe->y > 13 * 80 + 40)
                    continue;
                const Float d = std::abs(foe->x - p->x);
                if (!nearest || d < std::abs(nearest->x - p->x)) nearest = foe;
                if (foe->state != Sprites::STATE_ANTICIPATION || d > 260) continue;
                if (!winding || d < std::abs(winding->x - p->x)) winding = foe;
                const bool big = std::dynamic_pointer_cast<Enemy_Deer_Big>(foe) != nullptr;
                if (foe->timer <= (big ? 20 : 8)) threat = foe;
            }
            if (!nearest) return;
            const Float dx = nearest->x - p->x;
            const Int toward = dx > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT;
            const bool facingIt = (dx > 0) == (p->facing > 0);
            if (std::getenv("LEVELSET_LOG"))
                std::printf("foes t=%d x=%.0f y=%.0f st=%d hp=%.1f | nearest x=%.0f st=%d timer=%d hp=%.1f%s\n",
                            play.frameCount(), p->x, p->y, p->state, p->hp, nearest->x, nearest->state,
                            nearest->timer, nearest->hp, threat ? " threat" : "");
            const auto awayFrom = [&p](const std::shared_ptr<Enemy>& foe) {
                return foe->x > p->x ? KeyCodes::LEFT : KeyCodes::RIGHT;
            };
            if (p->state == Sprites::STATE_SWIMMING) {
                // A blow reaches into the water by the edge: down and away
                // from a wind-up near, treading water farther off.
                if (winding && std::abs(winding->x - p->x) < 220) play.press({awayFrom(winding), KeyCodes::DOWN});
                else if (winding) play.frames(PlayDriver::MIN_HOLD);
                else play.press({toward, KeyCodes::UP}, 20);
            } else if (p->grounded <= 0) {
                // In the air nothing is dodged: back over the water from a
                // wind-up, else on toward the foe.
                play.press(winding ? awayFrom(winding) : toward);
            } else if (threat) {
                if ((threat->x > p->x) == (p->facing > 0)) play.press(' ');
                else play.press(awayFrom(threat));
            } else if (std::abs(dx) < 130) {
                if (!facingIt) play.press(toward);
                play.press('C');
            } else if (winding) {
                play.frames(PlayDriver::MIN_HOLD);
            } else {
                play.press(toward);
            }
        }
        ADD_FAILURE() << "the enemies by map 2's flag were never beaten: " << PlayDriver::where();
    }

    // Map 2: the ink sprayer before the pit, the barrel thrower beyond it,
    // the pirate's platform, the pool and the big deer by the flag. The
    // lever only shows an enemy and the door opens past the flag: neither
    // is needed on the way.
    void playMap2() {
        ASSERT_TRUE(walkTo(11 * 80, 40 * SECONDS, "map 2's ink sprayer"));
        map2CutDownSprayer();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(walkTo(15 * 80, 10 * SECONDS, "map 2's pit", 20));
        map2BreakThrower();
        if (HasFatalFailure()) return;
        // Over the pool from the ledge above it, gliding: a player
        // climbing out of the water meets the big deer's blow in the air.
        ASSERT_TRUE(walkTo(33 * 80 + 40, 40 * SECONDS, "map 2's ledge over the pool", 20));
        play.keyDown(KeyCodes::RIGHT);
        jumpAndGlide();
        play.keyUp(KeyCodes::RIGHT);
        map2FightByTheFlag();
        if (HasFatalFailure()) return;
        if (!leftByItsExit) {
            ASSERT_TRUE(walkTo(44 * 80 + 40, 40 * SECONDS, "map 2's flag"));
        }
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

    // The shield generator past map 3's door: broken first, with three
    // blows, so that the two foes it shields can be hurt.
    bool map3BreakTheShield() {
        std::shared_ptr<GameObject> generator;
        for (const auto& object : Sprites::sprite)
            if (std::dynamic_pointer_cast<ShieldGenerator>(object)) generator = object;
        if (!generator) return true;
        if (!walkTo(generator->x - 70, 20 * SECONDS, "map 3's shield generator", 20)) return false;
        for (Int spent = 0; spent < 10 * SECONDS && generator->hp > 0; spent += 20) {
            auto p = player();
            if (!p) return false;
            if (p->facing < 0) play.press(KeyCodes::RIGHT);
            play.press('C');
            play.frames(14);
        }
        map3Log("shield broken");
        return generator->hp <= 0;
    }

    // Map 3: the wall-jump shaft, the glide gap, the grapple points (and
    // the flying cannon they wake), the pool, the crabs, the hot dog's
    // mines, the creature that swallows, and the door a jelly bomb opens;
    // the shield generator beyond it is broken, and the foes it shielded and
    // the healed ones are fought on the way to the flag.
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
        ASSERT_TRUE(map3BreakTheShield());
        ASSERT_TRUE(walkTo(223 * 80 + 40, 60 * SECONDS, "map 3's flag"));
        map3Log("at the flag");
        leaveFor(4);
    }

    // Map 4: the placed object of kind `kind` nearest x = `nearX`, or null.
    static std::shared_ptr<GameObject> map4Object(Int kind, Float nearX) {
        std::shared_ptr<GameObject> best;
        for (const auto& o : Sprites::sprite) {
            if (o && o->type == kind && (!best || std::abs(o->x - nearX) < std::abs(best->x - nearX))) best = o;
        }
        return best;
    }

    // Map 4: whether the first player is in state `state`.
    static bool map4PlayerIn(Int state) {
        auto p = player();
        return p && p->state == state;
    }

    // Map 4: a line of the road when LEVELSET_LOG is set.
    void map4Log(const std::string& what) {
        auto p = player();
        if (!std::getenv("LEVELSET_LOG") || !p) return;
        std::printf("map 4 %s t=%d x=%.0f y=%.0f vx=%.1f vy=%.1f g=%d st=%d hp=%.1f\n", what.c_str(), play.frameCount(),
                    p->x, p->y, p->vx, p->vy, p->grounded, p->state, p->hp);
    }

    // Map 4: waits frame by frame, the keys held as they are, until `done`
    // holds; a level-up panel on the way is closed. False with a failure
    // after `limit` frames.
    bool map4Until(const std::function<bool()>& done, Int limit, const std::string& what) {
        for (Int spent = 0; spent < limit; ++spent) {
            if (Game::levelup) closeLevelUp();
            if (done()) return true;
            play.frames(1);
        }
        if (done()) return true;
        ADD_FAILURE() << "waited " << limit << " frames for " << what << ": " << PlayDriver::where();
        return false;
    }

    // Map 4: runs right (the arrow held) until the player stands past x =
    // `takeoffX`, then jumps, the arrow still held.
    bool map4RunAndJump(Float takeoffX, const std::string& what) {
        play.releaseAll();
        play.keyDown(KeyCodes::RIGHT);
        const bool ready = map4Until(
            [takeoffX] {
                auto p = player();
                return p && p->grounded > 0 && p->x >= takeoffX;
            },
            20 * SECONDS, "the take-off for " + what);
        if (!ready) {
            play.releaseAll();
            return false;
        }
        map4Log("jump for " + what);
        play.press('X', 18);
        return true;
    }

    // Map 4: taps the arrows until the player stands still within `near`
    // of x = `targetX` (a tap covers about 40 px).
    bool map4StepTo(Float targetX, Float near, const std::string& what) {
        play.releaseAll();
        for (Int taps = 0; taps < 10; ++taps) {
            if (Game::levelup) closeLevelUp();
            play.frames(20);
            auto p = player();
            if (!p) break;
            if (std::abs(p->x - targetX) < near) return true;
            play.press(p->x < targetX ? KeyCodes::RIGHT : KeyCodes::LEFT);
        }
        ADD_FAILURE() << "never stood at " << what << ": " << PlayDriver::where();
        return false;
    }

    // Map 4: in the air, steers toward x = `aim()` a stride at a time until
    // the player, having left the ground, stands again (or `done` holds).
    // While `activate` holds, the activate key is held too (a grapple).
    bool map4Steer(const std::function<Float()>& aim, const std::string& what,
                   const std::function<bool()>& done = nullptr, const std::function<bool()>& activate = nullptr,
                   Int limit = 5 * SECONDS) {
        bool airborne = false;
        for (Int spent = 0; spent < limit; spent += PlayDriver::MIN_HOLD) {
            auto p = player();
            if (!p) break;
            airborne = airborne || p->grounded <= 0;
            if ((done && done()) || (airborne && p->grounded > 0)) {
                play.releaseAll();
                map4Log("came down " + what);
                return true;
            }
            const Float dx = aim() - p->x;
            const std::pair<Int, bool> keys[] = {
                {KeyCodes::RIGHT, dx > 12}, {KeyCodes::LEFT, dx < -12}, {'A', activate && activate()}};
            for (const auto& [key, down] : keys) {
                if (down && !play.isDown(key)) play.keyDown(key);
                if (!down && play.isDown(key)) play.keyUp(key);
            }
            play.frames(PlayDriver::MIN_HOLD);
        }
        play.releaseAll();
        ADD_FAILURE() << "never came down " << what << ": " << PlayDriver::where();
        return false;
    }

    // Map 4: a running jump from x = `takeoffX` that grapples the point
    // `point` (the activate key held while flying at it) and is steered down
    // to x = `landX` after the swing.
    bool map4Grapple(Float takeoffX, const std::shared_ptr<GameObject>& point, Float landX, const std::string& what) {
        if (!map4RunAndJump(takeoffX, what)) return false;
        bool swung = false;
        const bool down = map4Steer(
            [&swung, point, landX] {
                swung = swung || map4PlayerIn(Sprites::STATE_SWING);
                return swung ? landX : point->x;
            },
            "beyond " + what, nullptr, [&swung] { return !swung; });
        EXPECT_TRUE(swung) << what << " was not grappled";
        return down && swung;
    }

    // Map 4: the lever-shown platform, the moving platform, trampolines,
    // the conveyor, the toaster, the zip line and the vine, the grapple
    // points, the camera's door and the move block.
    void playMap4() {
        // The lever shows a platform over the first pit.
        ASSERT_TRUE(walkTo(9 * 80 + 40, 20 * SECONDS, "map 4's first lever"));
        play.press('A');
        auto bridge = map4Object(Sprites::PLATFORM, 13 * 80);
        ASSERT_TRUE(bridge);
        ASSERT_TRUE(map4Until([bridge] { return bridge->visible && bridge->width >= 3 * 80 - 4; }, 5 * SECONDS,
                              "the platform over the pit"));
        ASSERT_TRUE(map4RunAndJump(10 * 80 + 50, "the platform"));
        ASSERT_TRUE(map4Steer([bridge] { return bridge->x; }, "on the platform"));
        ASSERT_TRUE(map4RunAndJump(bridge->x + bridge->width / 2 - 20, "the far side of the pit"));
        ASSERT_TRUE(map4Steer([] { return 18 * 80 + 40; }, "past the pit"));

        // The moving platform: boarded at its near end, left at its far end.
        auto lift = map4Object(Sprites::MOVING_PLATFORM, 21 * 80);
        ASSERT_TRUE(lift);
        ASSERT_TRUE(walkTo(19 * 80 + 20, 10 * SECONDS, "the moving platform's stop", 20));
        // Off as it comes back: it turns at its near end while the player
        // is in the air, and the player steers onto it.
        ASSERT_TRUE(map4Until([lift] { return lift->vx < 0 && lift->x < 21 * 80 + 40 + 120; }, 10 * SECONDS,
                              "the moving platform coming back"));
        ASSERT_TRUE(map4RunAndJump(0, "the moving platform"));
        ASSERT_TRUE(map4Steer([lift] { return lift->x; }, "on the moving platform"));
        ASSERT_TRUE(player()->platform == lift) << "the moving platform was missed";
        ASSERT_TRUE(map4Until([lift] { return lift->vx < 0; }, 10 * SECONDS, "the moving platform's far end"));
        ASSERT_TRUE(map4RunAndJump(0, "off the moving platform"));
        ASSERT_TRUE(map4Steer([] { return 31 * 80; }, "beyond the moving platform"));

        // The upright trampoline throws the player up through its coins; the
        // slanted one throws it over the next pit.
        const auto bounced = [](Float fromX) {
            return [fromX] {
                auto p = player();
                return p && p->x > fromX && p->vy < -10;
            };
        };
        play.keyDown(KeyCodes::RIGHT);
        ASSERT_TRUE(map4Until(bounced(31 * 80), 5 * SECONDS, "the upright trampoline"));
        ASSERT_TRUE(map4Steer([] { return 34 * 80 + 40; }, "beside the upright trampoline"));
        play.keyDown(KeyCodes::RIGHT);
        ASSERT_TRUE(map4Until(bounced(35 * 80), 5 * SECONDS, "the slanted trampoline"));
        ASSERT_TRUE(map4Steer([] { return 44 * 80 + 40; }, "beyond the slanted trampoline"));

        // Over the conveyor to the toaster, which throws the player up
        // through the ledge above it to the coin there.
        play.keyDown(KeyCodes::RIGHT);
        ASSERT_TRUE(map4Until(
            [] {
                auto p = player();
                return p && p->x > 52 * 80 + 10;
            },
            10 * SECONDS, "map 4's toaster"));
        auto toaster = map4Object(Sprites::TOASTER, 52 * 80);
        ASSERT_TRUE(toaster);
        ASSERT_TRUE(map4StepTo(toaster->x, 20, "map 4's toaster"));
        play.press('A');
        ASSERT_TRUE(map4Until(bounced(0), 3 * SECONDS, "the toaster's throw"));
        ASSERT_TRUE(map4Steer([] { return 53 * 80 + 40; }, "on the ledge"));
        EXPECT_LT(player()->y, 9 * 80 + 1) << "the toaster's ledge was not reached";

        // The zip line, caught in a jump from the end of the ground.
        ASSERT_TRUE(map4RunAndJump(61 * 80 + 20, "the zip line"));
        ASSERT_TRUE(map4Until([] { return map4PlayerIn(Sprites::STATE_ZIP_LINE); }, 3 * SECONDS, "the zip line"));
        play.releaseAll();
        map4Log("on the zip line");
        ASSERT_TRUE(map4Until(
            [] {
                auto p = player();
                return p && p->state != Sprites::STATE_ZIP_LINE && p->grounded > 0;
            },
            10 * SECONDS, "the zip line's far end"));

        // The vine: jumped at as it swings back toward the player, let go
        // once it swings right again.
        auto vine = map4Object(Sprites::VINE, 80 * 80);
        ASSERT_TRUE(vine && vine->target);
        ASSERT_TRUE(walkTo(77 * 80 + 20, 5 * SECONDS, "the vine's edge", 20));
        Float handleX = vine->target->x;
        ASSERT_TRUE(map4Until(
            [vine, &handleX] {
                const bool back = vine->target->x < handleX;
                handleX = vine->target->x;
                return back && handleX > vine->x + 100;
            },
            10 * SECONDS, "the vine's swing back"));
        ASSERT_TRUE(map4RunAndJump(0, "the vine"));
        ASSERT_TRUE(map4Steer([vine] { return vine->target->x; }, "at the vine",
                              [] { return map4PlayerIn(Sprites::STATE_VINE); }));
        ASSERT_TRUE(map4PlayerIn(Sprites::STATE_VINE)) << "the vine was missed";
        map4Log("on the vine");
        Float lastX = player()->x;
        ASSERT_TRUE(map4Until(
            [vine, &lastX] {
                auto p = player();
                const bool swingingRight = p && p->x > lastX;
                if (p) lastX = p->x;
                return swingingRight && p->x > vine->x - 20;
            },
            10 * SECONDS, "the vine's swing to the right"));
        play.keyDown('X');
        ASSERT_TRUE(map4Steer([] { return 85 * 80 + 40; }, "off the vine"));

        // The grapple point over the next gap; the lever beyond shows a
        // second one over the gap after it.
        auto firstPoint = map4Object(Sprites::GRAPPLE_POINT, 90 * 80);
        ASSERT_TRUE(firstPoint);
        ASSERT_TRUE(map4Grapple(86 * 80 + 50, firstPoint, 94 * 80 + 40, "the first grapple point"));
        ASSERT_TRUE(walkTo(95 * 80 + 40, 10 * SECONDS, "map 4's second lever"));
        play.press('A');
        auto secondPoint = map4Object(Sprites::GRAPPLE_POINT, 99 * 80);
        ASSERT_TRUE(secondPoint);
        ASSERT_TRUE(map4Until([secondPoint] { return secondPoint->visible; }, 5 * SECONDS, "the second grapple point"));
        ASSERT_TRUE(map4Grapple(96 * 80 + 50, secondPoint, 104 * 80 + 40, "the second grapple point"));

        // The camera sees the player at its door and opens it.
        auto door = map4Object(Sprites::DOOR, 109 * 80);
        ASSERT_TRUE(door);
        ASSERT_TRUE(walkTo(108 * 80 + 40, 10 * SECONDS, "the camera's door", 20));
        ASSERT_TRUE(map4Until([door] { return door->state == Sprites::STATE_OFF; }, 10 * SECONDS,
                              "the camera to open its door"));

        // The move block: boarded where it rests near the ground's end, left
        // for the ground beyond.
        ASSERT_TRUE(walkTo(111 * 80 + 40, 10 * SECONDS, "the move block's edge"));
        ASSERT_TRUE(map4Until([] { return Map::solid(114, 10); }, 10 * SECONDS, "the move block at its first place"));
        ASSERT_TRUE(map4RunAndJump(0, "the move block"));
        ASSERT_TRUE(map4Steer([] { return 114 * 80 + 40; }, "on the move block"));
        EXPECT_LT(player()->y, 10 * 80 + 1) << "the move block was not stood on";
        ASSERT_TRUE(map4RunAndJump(0, "the ground beyond the move block"));
        ASSERT_TRUE(map4Steer([] { return 119 * 80 + 40; }, "beyond the move block"));
        ASSERT_TRUE(walkTo(124 * 80 + 40, 20 * SECONDS, "map 4's flag"));
        leaveFor(5);
    }

    // Map 5's object of kind T in the cell (column, row), or null.
    template <class T>
    static std::shared_ptr<T> map5Object(Int column, Int row) {
        for (const auto& o : Sprites::sprite) {
            auto t = std::dynamic_pointer_cast<T>(o);
            if (t && Map::xToColumn(t->x) == column && Map::yToRow(t->y) == row) return t;
        }
        return nullptr;
    }

    // Map 5: runs along the floor to within `near` of x, the arrow held and
    // nothing else pressed (no jump into a blade, no swing that stops the
    // run under a flying axe). False with a failure when it did not get there.
    bool map5RunTo(Float x, const std::string& what, Float near = 12, Int limit = 20 * SECONDS) {
        auto p = player();
        if (!p) {
            ADD_FAILURE() << "no player to run to " << what << "; " << PlayDriver::where();
            return false;
        }
        if (std::abs(p->x - x) < near) return true;
        const Int arrow = x > p->x ? KeyCodes::RIGHT : KeyCodes::LEFT;
        const bool rightward = arrow == KeyCodes::RIGHT;
        const bool got = play.holdUntil(
            {arrow},
            [&] {
                auto q = player();
                return q && (std::abs(q->x - x) < near || (rightward ? q->x > x : q->x < x));
            },
            limit, what);
        play.frames(PlayDriver::MIN_HOLD);
        return got;
    }

    // Map 5: at a lever, activate it and wait for it to turn.
    bool map5PullLever(Int column, const std::string& what) {
        auto lever = map5Object<Switch>(column, 10);
        if (!lever) {
            ADD_FAILURE() << "no lever in column " << column;
            return false;
        }
        const bool wasOn = lever->activating;
        if (!map5RunTo(lever->x - 30, what)) return false;
        play.press('A');
        return play.until([&] { return lever->activating != wasOn; }, 3 * SECONDS, what + " turned");
    }

    // Map 5: swings the sword facing right until the cell (column, row) is
    // open (a block broken).
    bool map5SmashCell(Int column, Int row, const std::string& what) {
        for (Int swing = 0; swing < 12 && Map::solid(column, row); ++swing) {
            play.press('C');
            play.frames(12);
        }
        if (!Map::solid(column, row)) return true;
        ADD_FAILURE() << what << " still stands; " << PlayDriver::where();
        return false;
    }

    // Map 5: the arrows toward the offset (dx, dy) held one short stride,
    // as a swimmer or the steered bee is moved; an axis within `slack` is
    // left alone, and `idle` is held when both are.
    void map5Steer(Float dx, Float dy, Float slack, Int idle) {
        std::vector<Int> keys;
        if (dx > slack) keys.push_back(KeyCodes::RIGHT);
        else if (dx < -slack) keys.push_back(KeyCodes::LEFT);
        if (dy > slack) keys.push_back(KeyCodes::DOWN);
        else if (dy < -slack) keys.push_back(KeyCodes::UP);
        if (keys.empty()) keys.push_back(idle);
        for (Int k : keys) play.keyDown(k);
        play.frames(PlayDriver::MIN_HOLD);
        play.releaseAll();
    }

    // Map 5: the lever that takes the spikes away, the lever that turns the
    // axe back, then under the axe while its blade is up on the far side.
    void map5SpikesAndAxe() {
        ASSERT_TRUE(map5PullLever(6, "map 5's spike lever"));
        auto lastSpike = map5Object<Spike>(11, 10);
        ASSERT_TRUE(lastSpike);
        ASSERT_TRUE(play.until([&] { return !lastSpike->visible; }, 2 * SECONDS, "the spikes gone"));
        ASSERT_TRUE(map5PullLever(13, "map 5's axe lever"));
        auto axe = map5Object<SwingingAxe>(16, 9);
        ASSERT_TRUE(axe && axe->impact);
        ASSERT_TRUE(map5RunTo(axe->x - 170, "the wait before the axe"));
        // The blade now turns so that it sweeps the floor going right: the
        // run starts as it rises again on the far side.
        const auto blade = axe->impact;
        Float lastY = blade->y;
        ASSERT_TRUE(play.until(
            [&] {
                const bool rising = blade->y < lastY;
                lastY = blade->y;
                return rising && blade->x > axe->x + 60 && blade->y > axe->y;
            },
            6 * SECONDS, "the axe's blade rising on its far side"));
        ASSERT_TRUE(map5RunTo(axe->x + 200, "past the axe", 20));
    }

    // Map 5: past the flying axe at a run, the breakable blocks cut down,
    // then the block that holds the death block up: it drops onto
    // the pad in the dip, which opens the door; the dip is jumped.
    void map5BlocksAndDeathBlock() {
        ASSERT_TRUE(map5RunTo(37 * 80 - 30, "the breakable blocks"));
        ASSERT_TRUE(map5SmashCell(37, 10, "the low breakable block"));
        ASSERT_TRUE(map5RunTo(42 * 80 - 40, "the block under the death block"));
        ASSERT_TRUE(map5SmashCell(42, 10, "the block under the death block"));
        auto pad = map5Object<PressurePad>(42, 11);
        auto door = map5Object<Door>(44, 10);
        ASSERT_TRUE(pad && door);
        ASSERT_TRUE(play.until([&] { return pad->activating && !Map::solid(44, 10); }, 4 * SECONDS,
                               "the door opened by the death block on its pad"));
        play.press({KeyCodes::RIGHT, 'X'}, 14);
        ASSERT_TRUE(play.holdUntil({KeyCodes::RIGHT},
                                   [] {
                                       auto p = player();
                                       return p && p->grounded > 0 && p->x > 43 * 80;
                                   },
                                   3 * SECONDS, "over the dip"));
    }

    // Map 5: each laser is passed while it rests or charges, long enough to
    // cross its beam.
    void map5Lasers() {
        for (Int column : {49, 52, 55}) {
            auto laser = map5Object<LaserBlock>(column, 5);
            ASSERT_TRUE(laser);
            ASSERT_TRUE(map5RunTo(laser->x - 100, "the wait before a laser"));
            ASSERT_TRUE(play.until(
                [&] {
                    if (laser->startDelay > 1) return false;
                    Int safe = 0;
                    if (laser->state == Sprites::STATE_IDLE) safe = laser->timer + LaserBlock::CHARGE_FRAMES;
                    else if (laser->state == Sprites::STATE_ANTICIPATION) safe = laser->timer;
                    return safe >= 45;
                },
                8 * SECONDS, "a laser at rest"));
            ASSERT_TRUE(map5RunTo(laser->x + 110, "past a laser"));
        }
    }

    // Map 5: the explosive blocks lit by a touch, stood back from, and
    // passed before they form again.
    void map5ExplosiveBlocks() {
        auto low = map5Object<ExplosiveBlock>(60, 10);
        ASSERT_TRUE(low);
        ASSERT_TRUE(map5RunTo(60 * 80 - 20, "the explosive blocks", 8));
        ASSERT_TRUE(play.until([&] { return low->state == Sprites::STATE_ANTICIPATION; }, 2 * SECONDS,
                               "the explosive block's fuse"));
        ASSERT_TRUE(map5RunTo(57 * 80 + 40, "back from the explosive blocks"));
        ASSERT_TRUE(play.until([&] { return low->state == Sprites::STATE_OFF; }, 3 * SECONDS, "the explosion"));
        play.frames(20);
        ASSERT_TRUE(map5RunTo(62 * 80 + 40, "through the blown blocks"));
    }

    // Map 5: the four lights: two levers, the smashable switch, then the
    // pad stood on while the other three are on.
    void map5FourLights() {
        ASSERT_TRUE(map5PullLever(65, "the first lever of the four lights"));
        ASSERT_TRUE(map5PullLever(67, "the second lever of the four lights"));
        auto smash = map5Object<SwitchSmashable>(71, 10);
        ASSERT_TRUE(smash);
        ASSERT_TRUE(map5RunTo(71 * 80 - 60, "the smashable switch"));
        ASSERT_TRUE(map5SmashCell(71, 10, "the smashable switch"));
        ASSERT_TRUE(smash->activating);
        auto pad = map5Object<PressurePad>(69, 10);
        ASSERT_TRUE(pad);
        ASSERT_TRUE(map5RunTo(pad->x, "the pad of the four lights"));
        ASSERT_TRUE(play.until([] { return !Map::solid(73, 10); }, 3 * SECONDS, "the four-light door open"));
    }

    // Map 5: the colour puzzle shows red, blue, green; the pads are stood
    // on in that order, the green one jumped over on the way to blue.
    void map5ColourPuzzle() {
        auto red = map5Object<ColourLink>(78, 10);
        auto green = map5Object<ColourLink>(80, 10);
        auto blue = map5Object<ColourLink>(82, 10);
        auto puzzle = map5Object<SimonSays>(83, 7);
        ASSERT_TRUE(red && green && blue && puzzle);
        ASSERT_TRUE(map5RunTo(red->x, "the red pad"));
        ASSERT_TRUE(play.until([&] { return puzzle->state == Sprites::STATE_ON; }, 10 * SECONDS,
                               "the colour pattern shown"));
        ASSERT_TRUE(play.until([&] { return red->pressed(); }, SECONDS, "the red pad pressed"));
        play.keyDown(KeyCodes::RIGHT);
        jumpAndGlide();
        play.releaseAll();
        ASSERT_NE(puzzle->state, Sprites::STATE_OFF) << "a wrong pad was stood on on the way to blue";
        ASSERT_TRUE(map5RunTo(blue->x, "the blue pad"));
        ASSERT_TRUE(play.until([&] { return blue->pressed(); }, SECONDS, "the blue pad pressed"));
        ASSERT_TRUE(map5RunTo(green->x, "the green pad"));
        ASSERT_TRUE(play.until([] { return !Map::solid(86, 10); }, 5 * SECONDS, "the colour door open"));
    }

    // Map 5: down through the hoop at the bottom of the pool, which opens
    // the door beyond it, and up and out.
    void map5Hoop() {
        auto hoop = map5Object<UnderwaterHoop>(94, 12);
        ASSERT_TRUE(hoop);
        ASSERT_TRUE(map5RunTo(89 * 80 + 40, "the pool's edge"));
        for (Int spent = 0; spent < 10 * SECONDS && !hoop->activating; spent += PlayDriver::MIN_HOLD) {
            auto p = player();
            ASSERT_TRUE(p);
            const Float dx = hoop->x - p->x, dy = hoop->y - p->y;
            if (std::getenv("LEVELSET_LOG"))
                std::printf("to the hoop t=%d x=%.0f y=%.0f st=%d\n", play.frameCount(), p->x, p->y, p->state);
            map5Steer(dx, dy, 20, KeyCodes::DOWN);
        }
        ASSERT_TRUE(hoop->activating) << "never swum through the hoop; " << PlayDriver::where();
        ASSERT_TRUE(play.until([] { return !Map::solid(100, 10); }, SECONDS, "the hoop's door open"));
        ASSERT_TRUE(walkTo(99 * 80 + 40, 10 * SECONDS, "out of the pool"));
    }

    // Map 5: at the console, the bee is steered into the bumper that opens
    // the last door, then into the one that ends the remote control.
    void map5RemoteBee() {
        auto console = map5Object<RemoteControlConsole>(103, 10);
        auto bee = map5Object<RemoteControl>(106, 4);
        auto doorBumper = map5Object<RemoteControlSwitch>(112, 3);
        auto endBumper = map5Object<RemoteControlSwitch>(116, 6);
        ASSERT_TRUE(console && bee && doorBumper && endBumper);
        ASSERT_TRUE(map5RunTo(console->x - 40, "the console"));
        play.press('A');
        ASSERT_TRUE(play.until([&] { return bee->state == Sprites::STATE_ACTIVE; }, 4 * SECONDS, "the bee steered"));
        const auto steerInto = [&](const std::shared_ptr<RemoteControlSwitch>& bumper, const std::function<bool()>& done,
                                   const std::string& what) {
            for (Int spent = 0; spent < 15 * SECONDS; spent += PlayDriver::MIN_HOLD) {
                if (done()) return true;
                const Float dx = bumper->x - bee->x;
                map5Steer(dx, bumper->y - bee->y, 10, dx > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT);
            }
            ADD_FAILURE() << "the bee never reached " << what << "; " << PlayDriver::where();
            return false;
        };
        ASSERT_TRUE(steerInto(doorBumper, [] { return !Map::solid(119, 10); }, "the door's bumper"));
        ASSERT_TRUE(steerInto(endBumper, [&] { return console->frame == 1; }, "the bumper that ends the control"));
        ASSERT_TRUE(play.until(
            [] {
                auto p = player();
                return p && p->state != Sprites::STATE_REMOTE_CONTROL && p->state != Sprites::STATE_AWAIT_CAMERA;
            },
            4 * SECONDS, "the player back from the remote control"));
    }

    // Map 5: the hazards, the colour puzzle, the hoop and the
    // remote-controlled bee; its ruby ends the set.
    void playMap5() {
        const std::pair<const char*, void (LevelSet11::*)()> parts[] = {
            {"spikes and axe", &LevelSet11::map5SpikesAndAxe}, {"blocks", &LevelSet11::map5BlocksAndDeathBlock},
            {"lasers", &LevelSet11::map5Lasers},              {"explosive blocks", &LevelSet11::map5ExplosiveBlocks},
            {"four lights", &LevelSet11::map5FourLights},     {"colour puzzle", &LevelSet11::map5ColourPuzzle},
            {"hoop", &LevelSet11::map5Hoop},                  {"bee", &LevelSet11::map5RemoteBee}};
        const Float hpAtStart = player() ? player()->hp : 0;
        for (const auto& [name, part] : parts) {
            SCOPED_TRACE(name);
            (this->*part)();
            if (HasFatalFailure()) return;
            auto p = player();
            ASSERT_TRUE(p) << "no player after " << name;
            // A blade, a beam or a blast met on the way costs health.
            EXPECT_GE(p->hp, hpAtStart) << "hurt in " << name;
            if (std::getenv("LEVELSET_LOG"))
                std::printf("map 5 %s done: t=%d x=%.0f hp=%.1f\n", name, play.frameCount(), p->x, p->hp);
        }
        auto ruby = map5Object<RubyExit>(121, 10);
        ASSERT_TRUE(ruby);
        ASSERT_TRUE(play.holdUntil({KeyCodes::RIGHT}, [&] { return ruby->state == Sprites::STATE_ACTIVE; },
                                   10 * SECONDS, "map 5's ruby taken"));
    }

    // While developing one map's road: LEVELSET_FROM=n skips the maps before
    // map n with "4" (the game's skip key) instead of playing them. True when
    // map `n` was skipped.
    bool skippedWhileDeveloping(Int n) {
        const char* from = std::getenv("LEVELSET_FROM");
        if (!from || n >= std::atoi(from)) return false;
        play.frames(30);
        play.press('4');
        EXPECT_TRUE(play.until([n] { return nextMapUp(n + 1); }, 20 * SECONDS, "map " + std::to_string(n + 1)));
        leftByItsExit = false;
        return true;
    }

    // From the title to map 1 of 1-1: Continue, walk to the forest, X.
    void enterFromWorldMap() {
        play.writeUserFile("saves/save0.xml", BESIDE_THE_FOREST);
        startAtTitle();
        play.press(KeyCodes::ENTER);
        ASSERT_TRUE(play.until(PlayerSteps::onWorldMap, 20 * SECONDS, "the world map"));
        Float x = 0, z = 0;
        ASSERT_TRUE(PlayDriver::mapLocation("101", x, z));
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
    for (Int spent = 0; spent < 60 * SECONDS && !PlayerSteps::onWorldMap() && !onMap(1);
         spent += PlayDriver::MIN_HOLD + 1) {
        const bool up = Game::levelup != nullptr;
        if (up && !wasUp) ++levelUps;
        wasUp = up;
        if (up) play.press(KeyCodes::DOWN);
        play.press('X');
    }
    EXPECT_TRUE(PlayerSteps::onWorldMap()) << "the set did not end on the world map";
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
    for (Int spent = 0; spent < 60 * SECONDS && !PlayerSteps::onWorldMap(); spent += PlayDriver::MIN_HOLD + 1) {
        if (Game::levelup) play.press(KeyCodes::DOWN);
        play.press('X');
    }
    EXPECT_TRUE(PlayerSteps::onWorldMap()) << "the set did not end on the world map";
    EXPECT_EQ(PlayDriver::quest("LEVEL_101"), 1);
}
