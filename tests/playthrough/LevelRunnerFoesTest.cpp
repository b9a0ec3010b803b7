// The level runner against the forest's hardest foes (tests/data/levels/
// runner-foes.level, a map the game does not ship): the purple monster and
// the big deer, each alone on a long flat stretch, met by a player of the
// level the campaign has where it first meets the monster (1-3). The runner beats both as a person
// does: it strikes first, knocks the monster's blobs off, dodges out of the
// deer's reach while it winds up and comes in again after the strike. (The
// CTest entry levels.difficulty sees the newcomer mode, with a person's
// reaction time, do the same.)
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "enemies/HungryEnemy.h"
#include "enemies/ShieldGenerator.h"
#include "levelcheck/LevelCatalog.h"
#include "levelcheck/Newcomer.h"
#include "playthrough/LevelRunner.h"
#include "playthrough/PlayTest.h"
#include "world/Sprites.h"

namespace play_level_runner_foes_test {

namespace {

constexpr Int SECONDS = PlayDriver::FPS;

class LevelRunnerFoes : public PlayTest {
protected:
    std::vector<LevelRunner::MapRun> maps = std::vector<LevelRunner::MapRun>(1);

    void SetUp() override { load("runner-foes"); }

    // The test map of that name (tests/data/levels/NAME.level) to play.
    void load(const std::string& name) {
        LevelRunner::loadTestMap(maps[0], name);
        ASSERT_FALSE(maps[0].source.empty());
    }

    // The map searched, the program started and the map played by `runner`.
    LevelRunner::Result playFoes(LevelRunner& runner) {
        LevelRunner::MapRun& foes = maps[0];
        LevelRunner::searchRoutes(play, maps, false);
        EXPECT_TRUE(foes.route.found) << foes.route.failure;
        if (!foes.route.found) return {};
        play.writeUserFile("saves/save0.xml", LevelRunner::saveFor(foes.view->notes));
        startAtTitle();
        if (HasFatalFailure()) return {};
        LevelRunner::openLevel(1, 9, 1);
        EXPECT_TRUE(play.until([] { return PlayDriver::inLevel() && Game::currentLevel == 1; },
                                         60 * SECONDS, "the map"));
        return runner.playMap(*foes.view, foes.route, LevelRunner::frameLimitFor(foes.route));
    }
};

TEST_F(LevelRunnerFoes, TheRunnerStrikesFirstAndDodgesTheDeersWindUps) {
    LevelRunner runner(play);
    const auto result = playFoes(runner);
    EXPECT_TRUE(result.finished) << result.failure;
    EXPECT_EQ(result.deaths, 0);
    EXPECT_EQ(Game::gameKills, 2) << "the monster and the deer beaten";
    // The deer's strike takes 5 of the player's 15: at most one landed, and
    // the blobs nibbled little.
    EXPECT_LE(result.healthLost, 7) << "health lost";
}

// The wastes' machines (tests/data/levels/runner-machines.level): swallowed
// by the hungry creature, the runner presses its way out; past the shield
// generator it turns back to break it before the dinosaur it keeps whole.
TEST_F(LevelRunnerFoes, TheRunnerGetsOutOfAHungryMouthAndBreaksTheShieldFirst) {
    load("runner-machines");
    LevelRunner runner(play);
    const auto result = playFoes(runner);
    EXPECT_TRUE(result.finished) << result.failure;
    EXPECT_EQ(result.deaths, 0);
    bool hungryLeft = false, shieldRunning = false;
    for (const auto& object : Sprites::sprite) {
        if (!object || object->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        if (std::dynamic_pointer_cast<HungryEnemy>(object)) hungryLeft = true;
        auto shield = std::dynamic_pointer_cast<ShieldGenerator>(object);
        if (shield && shield->state == Sprites::STATE_IDLE) shieldRunning = true;
    }
    EXPECT_FALSE(hungryLeft) << "the creature burst";
    EXPECT_FALSE(shieldRunning) << "the generator broken";
    EXPECT_GE(Game::gameKills, 1) << "the dinosaur beaten";
}

// A dinosaur standing watch with its back to the road (tests/data/levels/
// runner-shield-back.level) does not follow the player back to the generator
// that keeps it whole: the runner, turned back for the generator, goes on to
// it and breaks it though the dinosaur is out of reach by then. It used to
// turn round there for the dinosaur again, to and fro until its time ran out.
TEST_F(LevelRunnerFoes, TheRunnerGoesOnToTheShieldItTurnedBackFor) {
    load("runner-shield-back");
    LevelRunner runner(play);
    const auto result = playFoes(runner);
    EXPECT_TRUE(result.finished) << result.failure;
    EXPECT_EQ(result.deaths, 0);
    bool shieldRunning = false;
    for (const auto& object : Sprites::sprite) {
        auto shield = std::dynamic_pointer_cast<ShieldGenerator>(object);
        if (shield && shield->state == Sprites::STATE_IDLE) shieldRunning = true;
    }
    EXPECT_FALSE(shieldRunning) << "the generator broken";
}

// The wastes' puzzles (tests/data/levels/runner-puzzles.level): the route
// lights the four-light block with its three levers and its switch, and
// solves the colour board; the runner crosses the laser's beam only while it
// rests, and steps out the board's pattern as it watched it, hopping over the
// pads between, the one pad twice.
TEST_F(LevelRunnerFoes, TheRunnerLightsTheBlockTimesTheBeamAndStepsOutTheColours) {
    load("runner-puzzles");
    LevelRunner runner(play);
    const auto result = playFoes(runner);
    const auto& steps = maps[0].route.steps;
    auto count = [&](RouteStep::Do what) {
        return std::count_if(steps.begin(), steps.end(), [&](const RouteStep& s) { return s.what == what; });
    };
    EXPECT_EQ(count(RouteStep::Do::PULL), 3) << maps[0].route.describe();
    EXPECT_EQ(count(RouteStep::Do::STRIKE), 1) << maps[0].route.describe();
    EXPECT_EQ(count(RouteStep::Do::SOLVE), 1) << maps[0].route.describe();
    EXPECT_TRUE(result.finished) << result.failure;
    EXPECT_EQ(result.deaths, 0) << "the beam crossed while it fired";
}

// The wastes' lasers (tests/data/levels/runner-lasers.level): beams that fire
// longer than they rest, across the road and over a ditch the route jumps.
// The runner waits each one out instead of walking or jumping into it.
TEST_F(LevelRunnerFoes, TheRunnerWaitsOutTheLaserBeams) {
    load("runner-lasers");
    LevelRunner runner(play);
    const auto result = playFoes(runner);
    EXPECT_TRUE(result.finished) << result.failure;
    EXPECT_EQ(result.deaths, 0);
    EXPECT_EQ(result.healthLost, 0);
}

// The newcomer measure's person against a lone swordsman
// (tests/data/levels/runner-swordsman.level), at level 1 as in the forest's
// first set. It presses in bursts with a pause to look between them. It used
// to stand still through every wind-up the swordsman raised at it in such a
// pause and take the blow (3 of its 14), fight after fight; now it answers
// half of them with a press at once, which breaks the wind-up. The seeds are
// people who took two blows, or died, standing so; now each loses one blow
// at most.
struct SwordsmanCase {
    std::uint64_t seed;
    const char* before;
    // The most health it may lose now.
    Float mostLost;
};

class LevelRunnerSwordsman : public LevelRunnerFoes, public ::testing::WithParamInterface<SwordsmanCase> {
protected:
    void SetUp() override { load("runner-swordsman"); }
};

TEST_P(LevelRunnerSwordsman, APersonPressesIntoAWindUpInsteadOfStandingThroughIt) {
    const SwordsmanCase c = GetParam();
    Newcomer person(c.seed, Newcomer::Measure::NEWCOMER);
    LevelRunner runner(play);
    runner.newcomer = &person;
    const auto result = playFoes(runner);
    EXPECT_TRUE(result.finished) << "seed " << c.seed << ": " << result.failure;
    EXPECT_EQ(result.deaths, 0) << "seed " << c.seed << " (it " << c.before << " before)";
    EXPECT_LE(result.healthLost, c.mostLost) << "seed " << c.seed << " (it " << c.before << " before)";
    EXPECT_EQ(Game::gameKills, 1) << "seed " << c.seed << ": the swordsman beaten";
}

INSTANTIATE_TEST_SUITE_P(Seeds, LevelRunnerSwordsman,
                         ::testing::Values(SwordsmanCase{1, "took 2 blows", 3}, SwordsmanCase{2, "died", 3},
                                           SwordsmanCase{9, "took 2 blows", 3}),
                         [](const ::testing::TestParamInfo<SwordsmanCase>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });

}  // namespace

}  // namespace play_level_runner_foes_test
