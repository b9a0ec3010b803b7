// The level runner on its test road (tests/data/levels/runner-road.level), a
// map the game does not ship: one of each object a route through a forest map
// uses, each where nothing else leads on. The route search finds the way; the
// runner plays it in the real program, from the entrance to the exit flag, by
// key input alone.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/Game.h"
#include "levelcheck/LevelCatalog.h"
#include "levelcheck/Newcomer.h"
#include "playthrough/LevelRunner.h"
#include "playthrough/PlayTest.h"
#include "world/LevelSource.h"

namespace play_level_runner_road_test {

namespace {

using Do = RouteStep::Do;

class LevelRunnerRoad : public PlayTest {
protected:
    // The test road tests/data/levels/NAME.level played as a map of its own.
    void playRoad(const std::string& name) {
        LevelRunner::loadTestMap(road, name);
        ASSERT_FALSE(road.source.empty());
        LevelRunner::playMaps(play, maps, false);
    }

    // Into the road's map from the title, with the save its runner notes
    // give, once its route is searched.
    void enterRoad() {
        play.writeUserFile("saves/save0.xml", LevelRunner::saveFor(road.view->notes));
        startAtTitle();
        if (HasFatalFailure()) return;
        LevelRunner::openLevel(1, 9, 1);
        ASSERT_TRUE(play.until([] { return PlayDriver::inLevel() && Game::currentLevel == 1; },
                               60 * PlayDriver::FPS, "the map"));
    }

    std::vector<LevelRunner::MapRun> maps = std::vector<LevelRunner::MapRun>(1);
    LevelRunner::MapRun& road = maps[0];
};

TEST_F(LevelRunnerRoad, EachTraversalObjectIsWorkedWhereOnlyItLeadsOn) {
    playRoad("runner-road");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(road.route.found) << road.route.failure;

    // The route pulls the lever, strikes the block, glides, bounces, swings,
    // swims under the wall, rides the platform, stands on the pad, rides the
    // zip line and lets go of the vine.
    const auto& steps = road.route.steps;
    auto any = [&](auto test) { return std::any_of(steps.begin(), steps.end(), test); };
    for (Do what : {Do::PULL, Do::STRIKE, Do::SWIM, Do::WAIT_FOR_MOVER, Do::RIDE, Do::STAND, Do::VINE})
        EXPECT_TRUE(any([&](const RouteStep& s) { return s.what == what; })) << road.route.describe();
    EXPECT_TRUE(any([](const RouteStep& s) { return s.program.glideAfter >= 0; })) << road.route.describe();
    EXPECT_TRUE(any([](const RouteStep& s) { return s.program.grappleAfter >= 0; })) << road.route.describe();

    EXPECT_TRUE(road.result.finished) << road.failure;
    EXPECT_EQ(road.result.deaths, 0);
}

// A tunnel six rows high entered by a drop (tests/data/levels/runner-tunnel.level):
// from the landing a grapple over a chasm, then a ride over a second one. The
// player lands on the platform off its middle; the move off it starts from the
// middle, as the route's does, so it lands where the route lands.
TEST_F(LevelRunnerRoad, MovesAfterADropIntoATunnelAndOffARideLandOnTheRoute) {
    playRoad("runner-tunnel");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(road.route.found) << road.route.failure;
    const auto& steps = road.route.steps;
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [](const RouteStep& s) { return s.what == Do::RIDE; }))
        << road.route.describe();
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(),
                            [](const RouteStep& s) { return s.program.grappleAfter >= 0; }))
        << road.route.describe();

    EXPECT_TRUE(road.result.finished) << road.failure;
    EXPECT_EQ(road.result.deaths, 0);
    EXPECT_EQ(road.result.offRoute, 0);
}

// The wastes' machines (tests/data/levels/wastes-road.level): a crate bridge
// over a pit, crossed without a stop on it (a crate lit under a player who
// stays blows); a death block dropped onto the pad that opens the door, by
// the lever of the trapdoor that holds it up, and the dip it then lies in
// jumped; a wall only the toaster's throw tops.
TEST_F(LevelRunnerRoad, TheWastesMachinesAreWorkedWithoutADeath) {
    playRoad("wastes-road");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(road.route.found) << road.route.failure;

    const auto& steps = road.route.steps;
    auto any = [&](auto test) { return std::any_of(steps.begin(), steps.end(), test); };
    EXPECT_TRUE(any([](const RouteStep& s) { return s.what == Do::TOAST; })) << road.route.describe();
    EXPECT_TRUE(any([](const RouteStep& s) { return s.what == Do::PULL; })) << road.route.describe();
    // No move starts from standing on or beside a crate.
    for (const auto& step : steps) {
        if (step.what != Do::MOVE || step.row < 0) continue;
        EXPECT_TRUE(step.x < 8 * 80.0 - 100 || step.x > 11 * 80.0 + 100) << step.describe();
    }

    EXPECT_TRUE(road.result.finished) << road.failure;
    EXPECT_EQ(road.result.deaths, 0);
}

// A chasm on two reef pillars (tests/data/levels/runner-pillars.level): the
// jump from the second pillar to the pool past the far bank, whose small crab
// comes to meet it, lands short on the bank. From there the runner goes on
// toward the pool, as a person would, never back over the urchins to the
// pillar the jump left.
TEST_F(LevelRunnerRoad, AJumpFallenShortOnTheFarBankGoesOnWithoutADeath) {
    playRoad("runner-pillars");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(road.route.found) << road.route.failure;
    EXPECT_TRUE(road.result.finished) << road.failure;
    EXPECT_EQ(road.result.deaths, 0);
}

// A one-way ledge over the ground past a pool (tests/data/levels/runner-ledge.level):
// the route jumps up out of the pool onto the ledge's left end. The player
// rises up through the ledge and stands on it at the top of its rise, its
// feet a few pixels inside the ledge's row: that is on the ledge, where the
// route lands, not off the route (taken for off it, the runner dropped back
// into the pool and tried again until its time ran out).
TEST_F(LevelRunnerRoad, StandingInsideAOneWayLedgeAfterRisingThroughItIsOnTheRoute) {
    playRoad("runner-ledge");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(road.route.found) << road.route.failure;

    // The route's jump out of the pool lands on the ledge (columns 27 to 30,
    // its top at row 7), and the next move starts there.
    constexpr Float LEDGE_LEFT = 27 * 80.0, LEDGE_RIGHT = 31 * 80.0, LEDGE_TOP = 7 * 80.0;
    const auto& steps = road.route.steps;
    auto onLedge = std::find_if(steps.begin(), steps.end(), [&](const RouteStep& s) {
        return s.what == Do::SWIM && s.toX >= LEDGE_LEFT && s.toX < LEDGE_RIGHT && s.toY < LEDGE_TOP;
    });
    ASSERT_NE(onLedge, steps.end()) << road.route.describe();
    ASSERT_NE(onLedge + 1, steps.end()) << road.route.describe();
    EXPECT_EQ((onLedge + 1)->row, 6) << road.route.describe();

    EXPECT_TRUE(road.result.finished) << road.failure;
    EXPECT_EQ(road.result.deaths, 0);
}

// A row of one-way ledges three tiles over a pool (tests/data/levels/runner-sea-ledges.level),
// higher than a leap out of the water reaches. A player who falls short into
// the pool from any jump along them swims on to the far bank, the first
// landing of the route a leap reaches, and takes the route up there, as a
// person does. Swum toward the nearer end of the jump (the ledge it left or
// the one it aimed at), the runner leapt short of it again and again until
// its time ran out (2-4/map2's sea cave: half the newcomers' tries).
TEST_F(LevelRunnerRoad, AFallIntoAPoolUnderLedgesOutOfALeapsReachSwimsOnToTheFarBank) {
    LevelRunner::loadTestMap(road, "runner-sea-ledges");
    ASSERT_FALSE(road.source.empty());
    LevelRunner::searchRoutes(play, maps, false);
    ASSERT_TRUE(road.route.found) << road.route.failure;
    enterRoad();
    if (HasFatalFailure()) return;

    // The ledges' tops are row 9, the water's surface row 12, the far bank
    // from column 53 at the surface's height.
    constexpr Float BANK_LEFT = 53 * 80.0, LEDGE_FEET = 9 * 80.0, DEEP = 15 * 80.0;
    const auto& steps = road.route.steps;
    Int jumps = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const RouteStep& jump = steps[i];
        if (jump.what != Do::MOVE || jump.y > LEDGE_FEET || jump.toY > LEDGE_FEET || jump.toX <= jump.x) continue;
        ++jumps;
        // Fallen short a tile past the take-off, and a tile short of the landing.
        for (Float x : {jump.x + 80, jump.toX - 80}) {
            EXPECT_GE(LevelRunner::swimAim(road.route, i, x, DEEP), BANK_LEFT)
                << "step " << i + 1 << " fallen at x " << x << "\n" << road.route.describe();
        }
    }
    EXPECT_GE(jumps, 3) << road.route.describe();
}

// A four-light block in a wall (tests/data/levels/runner-four-lights.level)
// with the link to its fourth lever left out: three lights never open it.
std::string withThreeLights(const std::string& source) {
    std::string three = source;
    const std::string all = "20,11 -> 5,11 8,11 11,11 14,11", fewer = "20,11 -> 5,11 8,11 11,11";
    const auto at = three.find(all);
    if (at != std::string::npos) three.replace(at, all.size(), fewer);
    return three;
}

// The route search refuses the map, naming the block; the map, never
// written for the program, is not waited for: the program is not started.
TEST_F(LevelRunnerRoad, AMapWhoseRouteIsNotFoundIsNotWaitedFor) {
    LevelRunner::loadTestMap(road, "runner-four-lights");
    ASSERT_FALSE(road.source.empty());
    road.source = withThreeLights(road.source);
    LevelRunner::playMaps(play, maps, false);
    EXPECT_FALSE(road.route.found) << road.route.describe();
    EXPECT_NE(road.failure.find("four-light block at 20,11 (four of its lights on at once open it; it has 3 lights"),
              std::string::npos)
        << road.failure;
    EXPECT_EQ(play.frameCount(), 0) << "the program was started for a map it never had";
}

// A route that counts on the fourth light, played on the map without it:
// the runner's failure names the block still shut in its way, not only
// where the player stood.
TEST_F(LevelRunnerRoad, TheRunnerNamesTheBlockStillShutInItsWay) {
    LevelRunner::loadTestMap(road, "runner-four-lights");
    ASSERT_FALSE(road.source.empty());
    LevelRunner::searchRoutes(play, maps, false);
    ASSERT_TRUE(road.route.found) << road.route.failure;
    std::string error;
    const std::string level = LevelSource::toLevelText(withThreeLights(road.source), error);
    ASSERT_EQ(error, "");
    play.writeUserFile("levels/1-9/map1.map", level);
    enterRoad();
    if (HasFatalFailure()) return;
    LevelRunner runner(play);
    const auto result = runner.playMap(*road.view, road.route, LevelRunner::frameLimitFor(road.route));
    EXPECT_FALSE(result.finished);
    EXPECT_NE(result.failure.find("shut in the way: four-light block at 20,11"), std::string::npos) << result.failure;
}

// Knocked off the route, the runner goes on from the route's step on the
// ground it stands on, never from one past a trigger still to be worked
// (tests/data/levels/runner-light-pocket.level): a player knocked over the
// smashable switch into the doorway of the four-light block it lights stands
// on the ground of the step through the doorway, which the block still shuts;
// going on from there, the runner walked into the block (3-5/map2, knocked by
// an armadillo before the last lever and the switch).
TEST_F(LevelRunnerRoad, AfterAKnockTheRunnerGoesOnFromNoStepPastATriggerStillToBeWorked) {
    LevelRunner::loadTestMap(road, "runner-light-pocket");
    ASSERT_FALSE(road.source.empty());
    LevelRunner::searchRoutes(play, maps, false);
    ASSERT_TRUE(road.route.found) << road.route.failure;
    const auto& steps = road.route.steps;
    std::vector<std::size_t> triggers;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (LevelRunner::worksATrigger(steps[i].what)) triggers.push_back(i);
    }
    ASSERT_EQ(triggers.size(), 4u) << road.route.describe();
    const std::size_t last = triggers.back();
    ASSERT_LT(last + 1, steps.size()) << road.route.describe();
    const Int row = 11;
    const Float pocket = 18 * 80.0 + 80, between = 9 * 80.0 + 40;
    auto doneUpTo = [&](std::size_t n) { return std::set<std::size_t>(triggers.begin(), triggers.begin() + n); };
    const struct {
        const char* where;
        Float x;
        std::size_t worked;
        bool resumes;
    } cases[] = {
        {"in the pocket, nothing worked", pocket, 0, false},
        {"in the pocket, one light short", pocket, 3, false},
        {"in the pocket, every light on", pocket, 4, true},
        {"between the levers, one pulled", between, 1, true},
    };
    for (const auto& c : cases) {
        const auto done = doneUpTo(c.worked);
        const Int at = LevelRunner::groundStep(road.route, done, row, c.x);
        if (!c.resumes) {
            EXPECT_EQ(at, -1) << c.where << "\n" << road.route.describe();
            continue;
        }
        ASSERT_GE(at, 0) << c.where << "\n" << road.route.describe();
        const auto resume = static_cast<std::size_t>(at);
        // After the triggers worked and short of the next one still to work.
        if (c.worked > 0) {
            EXPECT_GT(resume, triggers[c.worked - 1]) << c.where;
        }
        if (c.worked < triggers.size()) {
            EXPECT_LE(resume, triggers[c.worked]) << c.where;
        }
        EXPECT_GE(c.x, steps[resume].x0 - 4) << c.where;
        EXPECT_LE(c.x, steps[resume].x1 + 4) << c.where;
    }
}

// A try of the newcomer measure plays as a person nobody told the way: its
// route is searched without the notes' `via` lines, which the runner's
// measure follows.
TEST_F(LevelRunnerRoad, TheNewcomersTryTakesNoHints) {
    LevelRunner::MapRun ledge;
    LevelRunner::loadTestMap(ledge, "runner-ledge");
    ASSERT_FALSE(ledge.source.empty());
    const auto path = std::filesystem::temp_directory_path() /
                      ("hinted-ledge-" + std::to_string(::getpid()) + ".level");
    std::ofstream(path) << "// runner: via 30,8 wait 45\n" << ledge.source;
    auto waits = [](const Route& route) {
        return std::count_if(route.steps.begin(), route.steps.end(),
                             [](const RouteStep& s) { return s.what == Do::WAIT && s.frames == 45; });
    };
    for (auto measure : {Newcomer::Measure::RUNNER, Newcomer::Measure::NEWCOMER}) {
        std::string error;
        auto map = LevelRunner::mapToTry({}, path.string(), measure, error);
        ASSERT_TRUE(map) << error;
        std::vector<LevelRunner::MapRun> tried(1);
        tried[0] = std::move(*map);
        LevelRunner::searchRoutes(play, tried, false);
        ASSERT_TRUE(tried[0].route.found) << tried[0].route.failure;
        EXPECT_EQ(waits(tried[0].route), measure == Newcomer::Measure::RUNNER ? 1 : 0) << tried[0].route.describe();
    }
    std::filesystem::remove(path);
}

// A person's presses of the timed moves over a chasm, played by both
// measures with seeds whose presses strayed where the route's own play of
// them fell into the chasm:
// - the grapple: a pit twelve wide with its point over the middle
//   (runner-grapple), and a chasm ten wide whose point comes into reach, and
//   lights up, only in the air (runner-grapple-air). A person presses the
//   grapple key when the point lights up to say it is in reach, a little late
//   by its own timing, never before; pressed on a count of frames from the
//   take-off, or on one frame, an early press hooked nothing and dropped the
//   person into the pit. The newcomer's tries take no route hints.
// - a jump off a moving platform (the tunnel's second chasm): the jump
//   pressed a few frames after the ride's stop. The move was taken for over
//   while the player still stood on the platform, and the runner hopped off
//   it toward the landing, without the move's glide.
// - the jump into a vine's rope over a pit ten wide (runner-vine): a person
//   watches the rope and jumps when it looks right, one misjudgement of the
//   moment. The newcomer's wait for the rope drew that stray, and its run-up
//   then strayed again as a take-off's, off the moment and the place the
//   wait had judged the rope by: five of these sixteen seeds fell into the
//   pit (3, 8, 10, 11, 14), none with the run-up played as the route's.
// - the jumps along a row of ledges with gaps of two over spikes
//   (runner-ledges): the route takes each with a short run-up from the
//   earliest start from which it still lands, and lands on the next ledge's
//   lip. A person runs to the edge and jumps from there; played from the
//   route's start, a take-off a frame or two early fell short onto the
//   spikes: nine of fifteen newcomers died there (these four among them),
//   none from the edge.
struct TimedCase {
    const char* map;
    std::uint64_t seed;
    Newcomer::Measure measure;
};

class LevelRunnerTimedMoves : public LevelRunnerRoad, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(LevelRunnerTimedMoves, APersonsPressesCrossTheChasm) {
    LevelRunner::loadTestMap(road, GetParam().map);
    ASSERT_FALSE(road.source.empty());
    road.hinted = GetParam().measure != Newcomer::Measure::NEWCOMER;
    LevelRunner::searchRoutes(play, maps, false);
    ASSERT_TRUE(road.route.found) << road.route.failure;
    if (std::string(GetParam().map).find("grapple") != std::string::npos) {
        ASSERT_TRUE(std::any_of(road.route.steps.begin(), road.route.steps.end(),
                                [](const RouteStep& s) { return s.program.grappleAfter >= 0; }))
            << road.route.describe();
    }
    enterRoad();
    if (HasFatalFailure()) return;
    Newcomer person(GetParam().seed, GetParam().measure);
    LevelRunner runner(play);
    runner.newcomer = &person;
    const auto result = runner.playMap(*road.view, road.route, LevelRunner::frameLimitFor(road.route));
    EXPECT_TRUE(result.finished) << result.failure;
    EXPECT_EQ(result.deaths, 0) << road.route.describe();
}

constexpr auto RUNNER = Newcomer::Measure::RUNNER;
constexpr auto NEWCOMER = Newcomer::Measure::NEWCOMER;

INSTANTIATE_TEST_SUITE_P(Seeds, LevelRunnerTimedMoves,
                         ::testing::Values(TimedCase{"runner-grapple", 1, NEWCOMER},
                                           TimedCase{"runner-grapple", 2, NEWCOMER},
                                           TimedCase{"runner-grapple", 3, NEWCOMER},
                                           TimedCase{"runner-grapple", 4, NEWCOMER},
                                           TimedCase{"runner-grapple", 5, NEWCOMER},
                                           TimedCase{"runner-grapple", 6, NEWCOMER},
                                           TimedCase{"runner-grapple-air", 1, NEWCOMER},
                                           TimedCase{"runner-grapple-air", 2, NEWCOMER},
                                           TimedCase{"runner-grapple-air", 4, NEWCOMER},
                                           TimedCase{"runner-grapple-air", 1, RUNNER},
                                           TimedCase{"runner-grapple-air", 10, RUNNER},
                                           TimedCase{"runner-tunnel", 3, RUNNER},
                                           TimedCase{"runner-tunnel", 8, RUNNER},
                                           TimedCase{"runner-vine", 3, NEWCOMER},
                                           TimedCase{"runner-vine", 8, NEWCOMER},
                                           TimedCase{"runner-vine", 10, NEWCOMER},
                                           TimedCase{"runner-vine", 14, NEWCOMER},
                                           TimedCase{"runner-ledges", 1, NEWCOMER},
                                           TimedCase{"runner-ledges", 2, NEWCOMER},
                                           TimedCase{"runner-ledges", 6, NEWCOMER},
                                           TimedCase{"runner-ledges", 14, NEWCOMER}),
                         [](const ::testing::TestParamInfo<TimedCase>& info) {
                             std::string name = info.param.map;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name + (info.param.measure == NEWCOMER ? "_newcomer" : "_runner") + "_seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace

}  // namespace play_level_runner_road_test
