// A person's ways onto the forest's first trampoline, played in the real
// program by held keys on a test road of its shape
// (tests/data/levels/runner-trampoline.level): a straight-up trampoline on
// the ground two columns short of a cliff five high. The player walks onto
// it from the entrance and holds Right from the start, or lets go on it and
// presses Right again once it is thrown up, or holds nothing at all, or
// presses jump on the rope (the jump's grace frames after the launch once
// traded the throw for a hop of two tiles, and the player fell back at the
// cliff's foot).
#include <algorithm>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/LevelRunner.h"
#include "playthrough/PlayTest.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace play_trampoline_road_test {

namespace {

// The road's numbers: the trampoline in column 20, the cliff's face at
// column 23, its top in row 8, the ground's top in row 13.
constexpr Float TRAMPOLINE_X = 20 * 80.0 + 40;
constexpr Float FACE_X = 23 * 80.0;
constexpr Float CLIFF_TOP = 8 * 80.0;
constexpr Float GROUND = 13 * 80.0;
// The keyboard's jump key.
constexpr Int JUMP_KEY = 'X';

enum class Right { FROM_THE_START, FROM_THE_BOUNCE, NEVER_AGAIN, JUMP_ON_THE_ROPE };

struct Approach {
    const char* what;
    Right right;
};

// What a walk onto the trampoline came to.
struct Outcome {
    bool thrown = false;
    Float highest = GROUND;       // the feet's highest point in the first bounce
    Float secondHighest = GROUND; // and in the next one, if there was one
    Float endX = 0, endY = 0;     // where the player stood at the end
};

class TrampolineRoad : public PlayTest {
protected:
    std::vector<LevelRunner::MapRun> maps = std::vector<LevelRunner::MapRun>(1);
    LevelRunner::MapRun& road = maps[0];

    static std::shared_ptr<Player> player() { return std::dynamic_pointer_cast<Player>(Sprites::player); }

    void hold(bool right) {
        if (right && !play.isDown(KeyCodes::RIGHT)) play.keyDown(KeyCodes::RIGHT);
        if (!right && play.isDown(KeyCodes::RIGHT)) play.keyUp(KeyCodes::RIGHT);
    }

    // Into the road from the title (again for each approach), the player
    // standing at the entrance.
    void enter() {
        LevelRunner::openLevel(1, 9, 1);
        ASSERT_TRUE(play.until([] { return PlayDriver::inLevel() && Game::currentLevel == 1; },
                               60 * PlayDriver::FPS, "the road"));
        ASSERT_TRUE(play.until(
            [] {
                auto p = player();
                return p && p->state == Sprites::STATE_IDLE;
            },
            10 * PlayDriver::FPS, "the player in"));
        play.frames(30);
    }

    Outcome walkOn(Right right) {
        Outcome out;
        bool onIt = false;
        int bounces = 0;
        bool rising = false;
        for (int frame = 0; frame < 12 * PlayDriver::FPS; ++frame) {
            auto p = player();
            if (!p) break;
            // Walked onto the rope: from here the approach's own keys.
            onIt = onIt || p->x > TRAMPOLINE_X - 40;
            hold(!onIt || right == Right::FROM_THE_START || right == Right::JUMP_ON_THE_ROPE ||
                 (right == Right::FROM_THE_BOUNCE && bounces > 0));
            // Jump pressed on the rope, as a person on a trampoline does,
            // and held through the throw.
            const bool jump = right == Right::JUMP_ON_THE_ROPE && onIt && bounces == 0;
            if (jump && !play.isDown(JUMP_KEY)) play.keyDown(JUMP_KEY);
            if (!jump && play.isDown(JUMP_KEY)) play.keyUp(JUMP_KEY);
            play.frames(1);
            p = player();
            if (!p) break;
            if (!rising && p->vy < -15) {
                rising = true;
                ++bounces;
                out.thrown = true;
            } else if (rising && p->vy >= 0) {
                rising = false;
            }
            if (bounces == 1) out.highest = std::min(out.highest, p->y);
            if (bounces == 2) out.secondHighest = std::min(out.secondHighest, p->y);
            // Standing on the cliff's top, or up to a second bounce's end.
            if (bounces > 0 && p->y < GROUND - 80 && Sprites::onGround(p.get()) && p->vy >= 0) break;
            if (bounces > 2) break;
        }
        hold(false);
        if (auto p = player()) {
            out.endX = p->x;
            out.endY = p->y;
        }
        return out;
    }
};

TEST_F(TrampolineRoad, WalkedOntoAndHeldTowardTheTopItThrowsThePlayerOntoTheCliff) {
    LevelRunner::loadTestMap(road, "runner-trampoline");
    ASSERT_FALSE(road.source.empty());
    LevelRunner::searchRoutes(play, maps, false);
    ASSERT_TRUE(road.route.found) << road.route.failure;
    play.writeUserFile("saves/save0.xml", LevelRunner::saveFor(road.view->notes));
    startAtTitle();
    if (HasFatalFailure()) return;

    const Approach approaches[] = {
        {"walked on holding Right from the start", Right::FROM_THE_START},
        {"walked on, let go, Right pressed once thrown up", Right::FROM_THE_BOUNCE},
        {"walked on and let go", Right::NEVER_AGAIN},
        {"walked on holding Right, jump pressed on the rope", Right::JUMP_ON_THE_ROPE},
    };
    for (const auto& a : approaches) {
        enter();
        if (HasFatalFailure()) return;
        const Outcome out = walkOn(a.right);
        // A walk onto the rope is caught as a fall onto it is, and throws
        // the player two tiles over the cliff's top (some 150 px).
        EXPECT_TRUE(out.thrown) << a.what;
        EXPECT_LT(out.highest, CLIFF_TOP - 140) << a.what;
        if (a.right == Right::NEVER_AGAIN) {
            // Falling back onto it, the player is thrown as high again.
            EXPECT_LT(out.secondHighest, CLIFF_TOP - 140) << a.what;
            EXPECT_NEAR(out.endX, TRAMPOLINE_X, 40) << a.what;
        } else {
            EXPECT_GT(out.endX, FACE_X + 15) << a.what << ": on the top, past its lip";
            EXPECT_NEAR(out.endY, CLIFF_TOP, 1.5) << a.what;
        }
    }
}

}  // namespace

}  // namespace play_trampoline_road_test
