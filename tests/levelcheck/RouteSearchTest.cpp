#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "levelcheck/LevelView.h"
#include "levelcheck/Newcomer.h"
#include "levelcheck/ReachTable.h"
#include "levelcheck/RouteSearch.h"

namespace {

using Do = RouteStep::Do;

// Small maps written as level sources: "#" ground, "=" a one-way ledge, "~"
// water, "^" a deadly tile, "@" the entrance, "E" the exit flag, "L" a
// lever, "D" a door, "B" a breakable block, "P" a pressure pad; more codes
// in `legend`. Falling below the grid's last row is falling out of the
// level.
std::string mapSource(const std::vector<std::string>& grid, const std::string& legend = "",
                      const std::string& links = "", const std::string& notes = "") {
    std::string text = notes;
    const Int bottom = std::max<Int>(0, static_cast<Int>(grid.size()) * 80 - 1080);
    text += "town 0\nplace 0\nscenery 1\nlocks 0 " + std::to_string(bottom) + " 0 -1\nlegend\n";
    text += ".  empty\n#  tile 26\n=  tile 100\n~  tile 122\n^  tile 102\n@  object 1 flag 2\nE  object 2 flag 2\n";
    text += "L  object 9\nD  object 12\nB  object 16\nP  object 65\n" + legend + "grid\n";
    for (const auto& row : grid) text += row + "\n";
    if (!links.empty()) text += "links\n" + links;
    return text;
}

class RouteSearchTest : public ::testing::Test {
protected:
    std::unique_ptr<LevelView> view;

    Route find(const std::string& source) {
        std::string error;
        view = LevelView::read("test map", source, error);
        EXPECT_EQ(error, "");
        if (!view) return {};
        RouteSearch search(*view);
        return search.find();
    }

    static bool has(const Route& route, Do what) {
        return std::any_of(route.steps.begin(), route.steps.end(), [&](const RouteStep& s) { return s.what == what; });
    }

    static bool glides(const Route& route) {
        return std::any_of(route.steps.begin(), route.steps.end(),
                           [](const RouteStep& s) { return s.what == Do::MOVE && s.program.glideAfter >= 0; });
    }
};

// A gap between two floors of one height, `width` tiles wide, over a drop
// out of the level.
std::vector<std::string> gap(Int width) {
    const std::string left(10, '#'), hole(static_cast<std::size_t>(width), '.'), right(10, '#');
    std::vector<std::string> grid(8, std::string(static_cast<std::size_t>(20 + width), '.'));
    std::string players = "..@" + std::string(7 + static_cast<std::size_t>(width) + 6, '.') + "E...";
    grid.push_back(players);
    for (int r = 0; r < 3; ++r) grid.push_back(left + hole + right);
    return grid;
}

TEST_F(RouteSearchTest, AGapIsCrossedByAJumpOrAGlideWithinTheReachAndNoFurther) {
    const Route running = find(mapSource(gap(4)));
    ASSERT_TRUE(running.found) << running.failure;
    EXPECT_TRUE(has(running, Do::MOVE));

    const Route gliding = find(mapSource(gap(7)));
    ASSERT_TRUE(gliding.found) << gliding.failure;
    EXPECT_TRUE(glides(gliding)) << "seven tiles are beyond a running jump\n" << gliding.describe();

    const Route impossible = find(mapSource(gap(10)));
    EXPECT_FALSE(impossible.found) << impossible.describe();
    EXPECT_NE(impossible.failure.find("no way to the exit flag at 26,8"), std::string::npos) << impossible.failure;
    EXPECT_NE(impossible.failure.find("columns 0 to 10 of row 8"), std::string::npos) << impossible.failure;
}

TEST_F(RouteSearchTest, AJumpOverAGapCarriesAPersonsTakeOffFromTheEdgeWhereItLandsFromThere) {
    // The route takes a jump from the earliest start from which it still
    // lands, often well back from a gap, so that it lands on the far lip; a
    // person runs at the gap and jumps at its edge. A jump over a gap or a
    // ditch carries that take-off, its landing on the same ground; a jump
    // up a step
    // from a floor that ends at its wall does not, nor one that from the
    // edge would overshoot the one-tile pillar it lands on.
    const std::vector<std::string> ditch = {
        "..............................", "..............................", "..............................",
        "..............................", "..............................", "..............................",
        "..............................", "..............................", "..@......................E....",
        "##########....################", "##########....################", "##########^^^^################"};
    const std::vector<std::string> upAStep = {
        "........................", "........................", "........................",
        "........................", "........................", "........................",
        "........................", "..............E.........", "............############",
        "..@.........############", "########################", "########################"};
    const std::vector<std::string> ontoAPillar = {
        "..................................", "..................................",
        "..................................", "..................................",
        "..................................", "..................................",
        "..................................", "..................................",
        "..@............................E..", "##########...#.......#############",
        "##########...#.......#############", "##########^^^#^^^^^^^#############"};
    const struct {
        const char* what;
        std::vector<std::string> grid;
        bool fromTheEdge;
    } cases[] = {
        {"a gap four wide", gap(4), true},
        {"a gap three wide", gap(3), true},
        {"a ditch of spikes four wide", ditch, true},
        {"up a step two high", upAStep, false},
        {"onto a pillar one wide", ontoAPillar, false},
    };
    const auto& reach = ReachTable::measured();
    for (const auto& c : cases) {
        const Route route = find(mapSource(c.grid));
        ASSERT_TRUE(route.found) << c.what << ": " << route.failure;
        const auto first = std::find_if(route.steps.begin(), route.steps.end(),
                                        [](const RouteStep& s) { return s.what == Do::MOVE; });
        ASSERT_NE(first, route.steps.end()) << c.what << "\n" << route.describe();
        const RouteStep& jump = *first;
        EXPECT_EQ(jump.fromTheEdge, c.fromTheEdge) << c.what << "\n" << route.describe();
        if (!jump.fromTheEdge) continue;
        Float runUp = 0;
        for (std::size_t i = 0; i < std::size(ReachTable::RUN_UPS); ++i) {
            if (ReachTable::RUN_UPS[i] == jump.edgeRunUp) runUp = reach.runUp(i, jump.state);
        }
        // Rightward, off the floor's right end: the take-off a little before
        // it, after the longest run-up, and the landing further on than the
        // route's.
        EXPECT_NEAR(jump.edgeX + runUp, jump.x1 - Newcomer::EDGE_TAKE_OFF, 0.5) << c.what;
        EXPECT_EQ(jump.edgeRunUp, ReachTable::RUN_UPS[2]) << c.what;
        EXPECT_GT(jump.edgeToX - jump.toX, Newcomer::EDGE_TAKE_OFF_SLACK) << c.what << "\n" << route.describe();
        EXPECT_GT(jump.edgeFrames, 0) << c.what;
    }
}

TEST_F(RouteSearchTest, AnExitWalledInOrAboveTheReachIsFoundUnreachable) {
    const struct {
        const char* what;
        std::vector<std::string> grid;
    } cases[] = {
        {"sealed in",
         {"........................", "........................", "........................",
          "........................", "........................", "................#####...",
          "................#...#...", "................#...#...", "..@.............#.E.#...",
          "########################", "########################", "########################"}},
        {"on a cliff four tiles up",
         {"........................", "........................", "........................",
          "........................", "................E.......", "...............#########",
          "...............#########", "...............#########", "..@............#########",
          "########################", "########################", "########################"}},
        // A shield generator blocks its cell, running or broken: no jump
        // over it under the passage's roof.
        {"past a shield generator in a low passage",
         {"........................", "........................", "........................",
          "........................", "........................", "........................",
          "........................", "..........##############", "..@...........G.....E.##",
          "########################", "########################", "########################"}},
    };
    for (const auto& c : cases) {
        const Route route = find(mapSource(c.grid, "G  object 76 flag 2\n"));
        EXPECT_FALSE(route.found) << c.what << "\n" << route.describe();
        EXPECT_NE(route.failure.find("no way to the exit flag at"), std::string::npos) << c.what << ": " << route.failure;
    }
}

TEST_F(RouteSearchTest, ADoorIsPassedOnceWhatOpensItIsWorked) {
    // A wall from the top down to a door on the floor, the exit beyond it.
    const std::vector<std::string> grid = {
        "...............#........", "...............#........", "...............#........",
        "...............#........", "...............#........", "...............#........",
        "...............#........", "...............#........", "..@..X.........D.....E..",
        "########################", "########################", "########################"};
    auto withTrigger = [&](const std::string& code) {
        std::vector<std::string> g = grid;
        g[8][5] = code[0];
        return g;
    };

    const Route lever = find(mapSource(withTrigger("L"), "", "L -> D\n"));
    ASSERT_TRUE(lever.found) << lever.failure;
    const auto pull = std::find_if(lever.steps.begin(), lever.steps.end(), [](const auto& s) { return s.what == Do::PULL; });
    ASSERT_NE(pull, lever.steps.end()) << lever.describe();
    EXPECT_NEAR(pull->x, 5 * 80 + 40, 1) << "pulled standing at the lever";

    const Route unlinked = find(mapSource(withTrigger("L")));
    EXPECT_FALSE(unlinked.found);
    EXPECT_NE(unlinked.failure.find("still shut: door at 15,8"), std::string::npos) << unlinked.failure;

    // A pad opens the door for its hold time only: long enough to pass, or
    // not at all.
    const Route held = find(mapSource(withTrigger("Q"), "Q  object 65\n   hold timer = 240\n", "Q -> D\n"));
    ASSERT_TRUE(held.found) << held.failure;
    EXPECT_TRUE(has(held, Do::STAND)) << held.describe();
    const Route brief = find(mapSource(withTrigger("P"), "", "P -> D\n"));
    EXPECT_FALSE(brief.found) << "a pad without a hold time closes the door as the player steps off it";
    EXPECT_NE(brief.failure.find("door at 15,8 (opened by pressure pad at 5,8)"), std::string::npos) << brief.failure;

    // A breakable block in the doorway's place is struck from beside it.
    std::vector<std::string> blocked = withTrigger(".");
    blocked[8][15] = 'B';
    const Route block = find(mapSource(blocked));
    ASSERT_TRUE(block.found) << block.failure;
    const auto strike = std::find_if(block.steps.begin(), block.steps.end(), [](const auto& s) { return s.what == Do::STRIKE; });
    ASSERT_NE(strike, block.steps.end()) << block.describe();
    EXPECT_LT(strike->x, 15 * 80) << "struck from the floor left of it";
}

// A wall from the top down to a four-light block on the floor, the exit
// beyond it; the block links to the things in cells 5, 7, 9, 11 and 13 of
// the floor (and to the lever behind the wall, at 18).
TEST_F(RouteSearchTest, AFourLightBlockOpensOnlyWithFourOfItsLightsOnAtOnce) {
    const std::string legend =
        "4  object 51\nS  object 10\nC  object 22 flag 1\nK  object 42\nR  object 9\n";
    const struct {
        const char* what;
        std::string lights;  // the floor's cells 5, 7, 9, 11 and 13
        bool behind;         // a lever behind the wall among the lights, which the lever at 11 passes a trigger on to
        bool opens;
        const char* named;   // in the failure
    } cases[] = {
        {"four levers", "LLLL.", false, true, ""},
        {"five levers: the count passes four", "LLLLL", false, true, ""},
        {"a switch smashed and a block broken count", "LSBL.", false, true, ""},
        {"a pad stood on first counts only while held", "PLLL.", false, true, ""},
        {"three levers", "LLL..", false, false,
         "four-light block at 15,8 (four of its lights on at once open it; it has 3 lights: lever at 5,8, "
         "lever at 7,8, lever at 9,8)"},
        {"an opened chest counts", "LLLC.", false, true, ""},
        {"no key for the basket", "LLLK.", false, false, "key basket at 11,8"},
        {"a lever passing a trigger on does not turn the one it reaches", "LLLR.", true, false,
         "the route turns on 3 of its 4"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> grid(8, "...............#........");
        grid.push_back(std::string("..@..") + c.lights[0] + "." + c.lights[1] + "." + c.lights[2] + "." +
                       c.lights[3] + "." + c.lights[4] + ".4..L..E..");
        for (int r = 0; r < 3; ++r) grid.push_back(std::string(24, '#'));
        std::string links = "15,8 ->";
        for (int i = 0; i < 5; ++i) {
            if (c.lights[static_cast<std::size_t>(i)] != '.' && c.lights[static_cast<std::size_t>(i)] != 'R')
                links += " " + std::to_string(5 + 2 * i) + ",8";
        }
        if (c.behind) links += " 18,8\n11,8 -> 18,8";
        const Route route = find(mapSource(grid, legend, links + "\n"));
        EXPECT_EQ(route.found, c.opens) << c.what << ": " << route.failure << "\n" << route.describe();
        if (!c.opens) {
            EXPECT_NE(route.failure.find(c.named), std::string::npos) << c.what << ": " << route.failure;
            continue;
        }
        // Every light the block needs is worked before the way through it,
        // a pad last of them.
        std::size_t lastPull = 0, stand = 0;
        for (std::size_t i = 0; i < route.steps.size(); ++i) {
            if (route.steps[i].what == Do::PULL || route.steps[i].what == Do::OPEN || route.steps[i].what == Do::STRIKE)
                lastPull = i;
            if (route.steps[i].what == Do::STAND) stand = i;
        }
        if (c.lights[0] == 'P') { EXPECT_GT(stand, lastPull) << c.what << "\n" << route.describe(); }
        if (c.lights[3] == 'C') {
            EXPECT_TRUE(has(route, Do::OPEN)) << c.what << "\n" << route.describe();
        }
    }
}

// A hoop in a pool before the wall is a light too: swum through, it stays
// on. Three levers on the floor, the pool past them, the block in the wall.
TEST_F(RouteSearchTest, AHoopSwumThroughIsALightOfAFourLightBlock) {
    std::vector<std::string> grid(8, std::string(30, '.'));
    for (auto& row : grid) row[21] = '#';
    grid.push_back("..@..L.L.L...........4.....E..");
    grid.push_back("############~~~~##############");
    grid.push_back("############~O~~##############");
    grid.push_back(std::string(30, '#'));
    const std::string legend = "4  object 51\nO  tile 122 object 64 flag 4\n";
    const Route withHoop = find(mapSource(grid, legend, "21,8 -> 5,8 7,8 9,8 13,10\n"));
    ASSERT_TRUE(withHoop.found) << withHoop.failure;
    EXPECT_TRUE(std::any_of(withHoop.steps.begin(), withHoop.steps.end(),
                            [](const RouteStep& s) { return s.what == Do::SWIM && s.thing >= 0; }))
        << withHoop.describe();

    const Route without = find(mapSource(grid, legend, "21,8 -> 5,8 7,8 9,8\n"));
    EXPECT_FALSE(without.found) << without.describe();
    EXPECT_NE(without.failure.find("four-light block at 21,8"), std::string::npos) << without.failure;
}

TEST_F(RouteSearchTest, AShaftIsClimbedByWallJumpsAndAPoolSwumAcross) {
    // A shaft three tiles wide from the floor to a ledge six tiles up.
    const Route shaft = find(mapSource({
        "........................", "........................", "...............E........",
        ".........#...##########.", ".........#...#..........", ".........#...#..........",
        ".........#...#..........", ".........#...#..........", "..@..........#..........",
        "########################", "########################", "########################"}));
    ASSERT_TRUE(shaft.found) << shaft.failure;
    EXPECT_TRUE(has(shaft, Do::FROM_WALL)) << shaft.describe();

    // A wall down into a pool: the way on is under it.
    std::vector<std::string> poolGrid(9, std::string(30, '.'));
    for (auto& row : poolGrid) row[15] = '#';
    poolGrid[8][2] = '@';
    poolGrid[8][26] = 'E';
    poolGrid.push_back("###########~~~~#~~~~##########");
    poolGrid.push_back("###########~~~~~~~~~##########");
    poolGrid.push_back("##############################");
    const Route pool = find(mapSource(poolGrid));
    ASSERT_TRUE(pool.found) << pool.failure;
    EXPECT_TRUE(has(pool, Do::SWIM)) << pool.describe();
}

TEST_F(RouteSearchTest, AMoveStartsWhereTheRunnerCanStandStill) {
    // The runner stops a tap behind a move's start to face its way, a
    // trampoline throws a standing body that touches it and a conveyor belt
    // carries it on: a move from standing starts inside its floor's ends and
    // clear of a trampoline or a belt.
    const struct {
        const char* what;
        std::vector<std::string> grid;
    } cases[] = {
        {"a wall jump onto a cliff, then a jump down off its far side",
         {".....#..................", ".....#..................", ".....#..................",
          ".....#..................", ".....#..................", ".....#..................",
          ".....#...###............", ".........###............", "..@......###.........E..",
          "########################", "########################", "########################"}},
        {"a trampoline up a cliff",
         {"........................", "........................", "........................",
          "........................", "....................E...", "...............#########",
          "...............#########", "...............#########", "..@.........T..#########",
          "########################", "########################", "########################"}},        {"a belt running up to a gap, and one past it",
         {"........................", "........................", "........................",
          "........................", "........................", "........................",
          "........................", "........................", "..@.CCCCCCC.....CCC..E..",
          "#############....#######", "#############....#######", "#############....#######"}},
    };
    for (const auto& c : cases) {
        const Route route = find(mapSource(c.grid, "T  object 73 flag 3\nC  object 72 flag 2\n"));
        ASSERT_TRUE(route.found) << c.what << ": " << route.failure;
        for (const RouteStep& step : route.steps) {
            if (step.what != Do::MOVE || step.row < 0) continue;
            EXPECT_GE(step.x, step.x0 + 14 - 0.01) << c.what << "\n" << route.describe();
            EXPECT_LE(step.x, step.x1 - 14 + 0.01) << c.what << "\n" << route.describe();
            for (Int t : view->thingsOf(LevelView::Kind::TRAMPOLINE)) {
                const auto& trampoline = view->things[static_cast<std::size_t>(t)];
                if (trampoline.row != step.row) continue;
                EXPECT_GE(std::abs(step.x - trampoline.x()), 50) << c.what << "\n" << route.describe();
            }
            for (Int t : view->thingsOf(LevelView::Kind::CONVEYOR)) {
                const auto& belt = view->things[static_cast<std::size_t>(t)];
                if (belt.row != step.row) continue;
                EXPECT_GE(std::abs(step.x - belt.x()), 64) << c.what << "\n" << route.describe();
            }
        }
    }
}

TEST_F(RouteSearchTest, AHintIsARouteWaypointWithItsWait) {
    const Route route = find(mapSource(gap(2), "", "", "// runner: via 15,8 wait 30\n"));
    ASSERT_TRUE(route.found) << route.failure;
    const auto wait = std::find_if(route.steps.begin(), route.steps.end(), [](const auto& s) { return s.what == Do::WAIT; });
    ASSERT_NE(wait, route.steps.end()) << route.describe();
    EXPECT_EQ(wait->frames, 30);
    EXPECT_EQ(static_cast<Int>(wait->x) / 80, 15) << "waited standing in the hint's cell";

    const Route unreachable = find(mapSource(gap(2), "", "", "// runner: via 5,2 wait 30\n"));
    EXPECT_FALSE(unreachable.found);
    EXPECT_NE(unreachable.failure.find("the hint cell 5,2 is out of reach"), std::string::npos) << unreachable.failure;
}

// A creature waiting for its rescue behind the entrance, off the way to the
// exit: the route goes for it while the notes' story has it waiting, and
// leaves one it cannot reach.
TEST_F(RouteSearchTest, ACreatureWaitingForItsRescueIsFetchedOffTheWay) {
    const std::string creature =
        "R  object 81\n   Condition Variable = QUEST_PIRATE_BEARD\n   Condition Value = 1\n"
        "   Consequence Variable = QUEST_PIRATE_BEARD\n   Consequence Value = 2\n";
    auto grid = [](const std::string& players, const std::string& high) {
        std::vector<std::string> rows(4, std::string(24, '.'));
        rows.push_back(high);
        rows.push_back(std::string(24, '.'));
        rows.push_back(std::string(24, '.'));
        rows.push_back(std::string(24, '.'));
        rows.push_back(players);
        for (int r = 0; r < 3; ++r) rows.push_back(std::string(24, '#'));
        return rows;
    };
    const std::string open = std::string(24, '.');
    struct Case {
        const char* what;
        std::vector<std::string> grid;
        std::string notes;
        Int waitColumn;  // -1: no wait
    };
    const std::vector<Case> cases = {
        {"waiting behind the entrance", grid(".R......@..........E....", open), "// runner: quest QUEST_PIRATE_BEARD 1\n", 1},
        {"already rescued", grid(".R......@..........E....", open), "// runner: quest QUEST_PIRATE_BEARD 2\n", -1},
        {"out of reach above", grid("........@..........E....", "R" + std::string(23, '.')),
         "// runner: quest QUEST_PIRATE_BEARD 1\n", -1},
    };
    for (const auto& c : cases) {
        const Route route = find(mapSource(c.grid, creature, "", c.notes));
        ASSERT_TRUE(route.found) << c.what << ": " << route.failure;
        const auto wait =
            std::find_if(route.steps.begin(), route.steps.end(), [](const auto& s) { return s.what == Do::WAIT; });
        if (c.waitColumn < 0) {
            EXPECT_EQ(wait, route.steps.end()) << c.what << "\n" << route.describe();
            continue;
        }
        ASSERT_NE(wait, route.steps.end()) << c.what << "\n" << route.describe();
        EXPECT_EQ(static_cast<Int>(wait->x) / 80, c.waitColumn) << c.what << "\n" << route.describe();
        EXPECT_EQ(route.steps.back().what, Do::WALK) << "on to the exit after it; " << route.describe();
    }
}

}  // namespace
