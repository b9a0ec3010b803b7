#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Controller.h"
#include "app/Game.h"
#include "items/PlayerProfile.h"
#include "levelcheck/LevelView.h"
#include "levelcheck/MoveSimulator.h"
#include "levelobjects/Vine.h"
#include "platform/Assets.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {

using From = MoveProgram::From;
using Steer = MoveProgram::Steer;
using End = MoveSimulator::End;

// A room 24 tiles wide: a floor on row 11, a step two tiles high from
// column 12, a wall from the top down to row 6 in column 20 and a pool in
// columns 3 to 6.
const char* const ROOM =
    "town 0\nplace 0\nscenery 1\nlocks 0 2000 0 -1\nlegend\n.  empty\n#  tile 26\n~  tile 122\ngrid\n"
    "....................#...\n"
    "....................#...\n"
    "....................#...\n"
    "....................#...\n"
    "....................#...\n"
    "....................#...\n"
    "....................#...\n"
    "........................\n"
    "........................\n"
    "............########....\n"
    "............########....\n"
    "###~~~~#################\n"
    "###~~~~#################\n"
    "########################\n";

class MoveSimulatorTest : public ::testing::Test {
protected:
    std::unique_ptr<LevelView> view;

    void SetUp() override {
        Assets::init();
        std::string error;
        view = LevelView::read("room", ROOM, error);
        ASSERT_TRUE(view) << error;
    }

    // The same move played by a player of the game: started, with its
    // skeleton, giraffe and rock, in the object table, a camera target, its
    // controller set by the move's keys each frame.
    std::vector<MoveSimulator::Point> playedByAPlayer(const MoveSimulator::Start& start, MoveProgram move, Int count) {
        auto controller = std::make_shared<Controller>();
        auto p = std::make_shared<Player>("player", controller, 3, std::make_shared<PlayerProfile>());
        Sprites::add(p, true, true, start.x, start.y + 1, 1);
        EXPECT_NE(p->rig, nullptr) << "the player's skeleton";
        Map::constrainLeft = 0;
        Map::constrainTop = 0;
        p->facing = start.facing;
        switch (start.from) {
            case From::GROUND:
                p->grounded = p->extraAirTime;
                p->state = start.state;
                break;
            case From::WALL:
                p->changeState(Sprites::STATE_WALL_SLIDE);
                p->vy = start.vy;
                break;
            case From::FLUNG:
                p->changeState(Sprites::STATE_WALL_JUMP);
                p->vx = start.vx;
                p->vy = start.vy;
                p->vineDelay = 30;
                break;
            default: ADD_FAILURE() << "a start this test does not play"; break;
        }
        move.restart();
        std::vector<MoveSimulator::Point> path;
        for (Int i = 0; i < count; ++i) {
            move.next(*p).pressOn(*controller);
            p->update();
            path.push_back({p->x, p->y, Sprites::onGround(p.get())});
        }
        return path;
    }
};

// The route search plays its moves on a bare player; the runner plays
// them on the game's player. Frame for frame, both go the same way: a run
// and a jump onto a step, a glide off it, a walk off its edge, a wall jump
// off the wall, a slide down it, from the player's either state on the
// ground.
TEST_F(MoveSimulatorTest, AMoveTakesTheGamesPlayerTheSearchsWayFrameForFrame) {
    const struct {
        const char* what;
        MoveSimulator::Start start;
        MoveProgram move;
        End end;
    } cases[] = {
        {"a run and a jump onto the step",
         {From::GROUND, 700, 11 * 80 - 1, 0, 0, 1, Sprites::STATE_IDLE},
         MoveProgram::make(From::GROUND, 1, 14, Steer::TOWARD, 0, Steer::TOWARD),
         End::LANDED},
        {"the same run after a landing",
         {From::GROUND, 700, 11 * 80 - 1, 0, 0, 1, Sprites::STATE_JUMPING},
         MoveProgram::make(From::GROUND, 1, 14, Steer::TOWARD, 0, Steer::TOWARD),
         End::LANDED},
        {"a jump and a glide off the step",
         {From::GROUND, 1500, 9 * 80 - 1, 0, 0, 1, Sprites::STATE_JUMPING},
         MoveProgram::make(From::GROUND, -1, 5, Steer::TOWARD, 0, Steer::TOWARD, 24),
         End::LANDED},
        {"a walk off the step's edge",
         {From::GROUND, 1240, 9 * 80 - 1, 0, 0, 1, Sprites::STATE_IDLE},
         MoveProgram::make(From::GROUND, 1, MoveProgram::WALK_OFF, Steer::TOWARD, 1, Steer::NONE),
         End::LANDED},
        {"a wall jump",
         {From::WALL, 20 * 80 - 16, 5 * 80, 0, 4, 1},
         MoveProgram::make(From::WALL, -1, 1, Steer::TOWARD, 20, Steer::NONE),
         End::LANDED},
        {"a slide down the wall and over the step",
         {From::WALL, 20 * 80 - 16, 3 * 80, 0, 2, 1},
         MoveProgram::make(From::WALL, -1, MoveProgram::HOLD_ON, Steer::AWAY, 0, Steer::AWAY),
         End::LANDED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MoveSimulator::Point> searched;
        MoveSimulator::Result result;
        {
            MoveSimulator sim(*view);
            sim.prepare({}, {});
            result = sim.run(c.start, c.move, 300, &searched);
        }
        EXPECT_EQ(result.end, c.end);
        ASSERT_GT(searched.size(), 10u);
        const auto played = playedByAPlayer(c.start, c.move, static_cast<Int>(searched.size()));
        for (std::size_t i = 0; i < searched.size(); ++i) {
            ASSERT_NEAR(played[i].x, searched[i].x, 1e-6) << "frame " << i;
            ASSERT_NEAR(played[i].y, searched[i].y, 1e-6) << "frame " << i;
            ASSERT_EQ(played[i].ground, searched[i].ground) << "frame " << i;
        }
        Sprites::clearAll();
        Sprites::start();
    }
}

// The corner help lifts a player whose feet meet a step's side a little
// under its top onto the top; the search's body is never lifted, so no
// route it proves rests on the lift. Flung at the step with the feet 10 px
// under its top: the game's player lands on it, the search's does not.
TEST_F(MoveSimulatorTest, TheSearchsBodyIsNotLiftedOntoALipAsThePlayerIs) {
    constexpr Float STEP_TOP = 9 * 80;
    const MoveSimulator::Start start{From::FLUNG, 12 * 80 - 15 - 3, STEP_TOP + 10, 4, 1, 1};
    const auto move = MoveProgram::make(From::FLUNG, 1, 0, Steer::TOWARD, 0, Steer::TOWARD, -1);
    std::vector<MoveSimulator::Point> searched;
    {
        MoveSimulator sim(*view);
        sim.prepare({}, {});
        sim.run(start, move, 120, &searched);
    }
    ASSERT_FALSE(searched.empty());
    // Standing with the feet over the step's top: on it, at its corner too.
    const auto onTheStep = [&](const MoveSimulator::Point& point) { return point.ground && point.y < STEP_TOP; };
    EXPECT_FALSE(std::any_of(searched.begin(), searched.end(), onTheStep))
        << "the search's body ended at " << searched.back().x << ", " << searched.back().y;
    const auto played = playedByAPlayer(start, move, static_cast<Int>(searched.size()));
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), onTheStep))
        << "the game's player ended at " << played.back().x << ", " << played.back().y;
}

// A wall reached by a leap out of the water: while the leap's grace lasts, a
// press of jump is the leap's own, in the search as in the game, and the
// wall jump pressed then never kicks off.
TEST_F(MoveSimulatorTest, AWallJumpPressedInALeapsGraceDoesNotKickOff) {
    const Float startY = 5 * 80;
    for (const Int grace : {0, 6}) {
        SCOPED_TRACE(grace);
        MoveSimulator sim(*view);
        sim.prepare({}, {});
        std::vector<MoveSimulator::Point> path;
        MoveSimulator::Start start{From::WALL, 20 * 80 - 16, startY, 0, 4, 1};
        start.leapGrace = grace;
        sim.run(start, MoveProgram::make(From::WALL, -1, 1, Steer::TOWARD, 20, Steer::NONE), 300, &path);
        ASSERT_FALSE(path.empty());
        Float highest = startY;
        for (const auto& point : path) highest = std::min(highest, point.y);
        if (grace == 0) EXPECT_LT(highest, startY - 50) << "kicked up off the wall";
        else EXPECT_GE(highest, startY - 1) << "no kick";
        Sprites::clearAll();
        Sprites::start();
    }
}

// Flung left off a vine and steered back right once the push is out, the
// body comes back through the rope it let go of: that rope catches it only
// in a move that did not start on it, as the game's vine catches the player;
// another vine catches it.
TEST_F(MoveSimulatorTest, TheVineLetGoOfDoesNotCatchTheFlungBodyAgain) {
    // A floor on row 13; the vine `A` hangs from row 2, `B` from four
    // columns to its left.
    const auto room = [](bool second) {
        std::string text = "town 0\nplace 0\nscenery 1\nlocks 0 2000 0 -1\nlegend\n.  empty\n#  tile 26\n"
                           "A  object 63\nB  object 63\ngrid\n";
        for (Int row = 0; row < 14; ++row) {
            std::string line(24, row == 13 ? '#' : '.');
            if (row == 2) line[12] = 'A';
            if (row == 2 && second) line[8] = 'B';
            text += line + "\n";
        }
        return text;
    };
    const struct {
        const char* what;
        bool second;
        bool fromA;
        End end;
        Int column;  // the vine that caught
    } cases[] = {
        {"a fling from elsewhere", false, false, End::VINE, 12},
        {"a fling from the vine", false, true, End::LANDED, -1},
        {"a fling from the vine by another", true, true, End::VINE, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto level = LevelView::read("vines", room(c.second), error);
        ASSERT_TRUE(level) << error;
        Int a = -1;
        for (Int v : level->thingsOf(LevelView::Kind::VINE))
            if (level->things[static_cast<std::size_t>(v)].column == 12) a = v;
        ASSERT_GE(a, 0);
        const auto& anchor = level->things[static_cast<std::size_t>(a)];
        // Let go with the rope 40 degrees right of straight down.
        const Float angle = Utils::degreesToRadians(40);
        MoveSimulator::Start start{From::FLUNG,
                                   anchor.x() + std::cos(angle) * Vine::REST_LENGTH,
                                   anchor.y() + std::sin(angle) * Vine::REST_LENGTH + 37.5,
                                   -20 / std::sqrt(2.0),
                                   -20 / std::sqrt(2.0),
                                   -1};
        if (c.fromA) start.vine = a;
        MoveSimulator sim(*level);
        sim.prepare({}, {});
        const auto result = sim.run(start, MoveProgram::make(From::FLUNG, -1, 0, Steer::AWAY, 0, Steer::AWAY), 300);
        EXPECT_EQ(result.end, c.end);
        if (c.column >= 0) {
            ASSERT_GE(result.thing, 0);
            EXPECT_EQ(level->things[static_cast<std::size_t>(result.thing)].column, c.column);
        }
        Sprites::clearAll();
        Sprites::start();
    }
}

// A fall out of the level ends a move there, without a death of the game's:
// the search runs before the program's first level, which a restart counted
// now would start over.
TEST_F(MoveSimulatorTest, AFallOutOfTheLevelEndsTheMoveAndLeavesTheGameAlone) {
    std::string error;
    auto pit = LevelView::read("pit",
                               "town 0\nplace 0\nscenery 1\nlocks 0 0 0 -1\nlegend\n.  empty\n#  tile 26\ngrid\n"
                               "............\n............\n............\n............\n............\n"
                               "............\n............\n............\n............\n............\n"
                               "#####.......\n#####.......\n",
                               error);
    ASSERT_TRUE(pit) << error;
    const Int deaths = Game::gameDeaths;
    MoveSimulator sim(*pit);
    sim.prepare({}, {});
    const auto result = sim.run({From::GROUND, 200, 10 * 80 - 1, 0, 0, 1, Sprites::STATE_IDLE},
                                MoveProgram::make(From::GROUND, 1, MoveProgram::WALK_OFF, Steer::TOWARD, 0, Steer::NONE));
    EXPECT_EQ(result.end, End::DIED);
    EXPECT_EQ(result.cause, "a fall out of the level");
    EXPECT_GT(result.y, 1080) << "past the line the locks give";
    EXPECT_EQ(Game::resetTimer, 0);
    EXPECT_EQ(Game::gameDeaths, deaths);
}

}  // namespace
