// The level runner against the coast's timed hazards, each on a test map the
// game does not ship: swinging axes whose blades sweep through a walking
// player (tests/data/levels/runner-axes.level), and a barrel thrower rolling
// barrels down the road the player walks toward it (runner-barrels.level).
// The runner plays them as a person who watches them does: it waits out of a
// blade's reach until the swing leaves the road, and lets a barrel pass over,
// walks under it at the top of its bound or hops it. Each case plays the
// runner's sure play and the runner's measure (a person's timing noise) with
// a few seeds: none may be touched.
#include <cstdint>
#include <string>
#include <vector>

#include "app/Game.h"
#include "levelcheck/Newcomer.h"
#include "playthrough/LevelRunner.h"
#include "playthrough/PlayTest.h"

namespace play_level_runner_hazards_test {

namespace {

constexpr Int SECONDS = PlayDriver::FPS;

struct HazardCase {
    const char* map;
    // 0: the runner's sure play; else the seed of the runner's measure.
    std::uint64_t seed;
};

class LevelRunnerHazards : public PlayTest, public ::testing::WithParamInterface<HazardCase> {
protected:
    std::vector<LevelRunner::MapRun> maps = std::vector<LevelRunner::MapRun>(1);

    LevelRunner::Result playHazards(LevelRunner& runner) {
        LevelRunner::MapRun& road = maps[0];
        LevelRunner::loadTestMap(road, GetParam().map);
        EXPECT_FALSE(road.source.empty());
        LevelRunner::searchRoutes(play, maps, false);
        EXPECT_TRUE(road.route.found) << road.route.failure;
        if (!road.route.found) return {};
        play.writeUserFile("saves/save0.xml", LevelRunner::saveFor(road.view->notes));
        startAtTitle();
        if (HasFatalFailure()) return {};
        LevelRunner::openLevel(1, 9, 1);
        EXPECT_TRUE(play.until([] { return PlayDriver::inLevel() && Game::currentLevel == 1; }, 60 * SECONDS,
                               "the map"));
        return runner.playMap(*road.view, road.route, LevelRunner::frameLimitFor(road.route));
    }
};

TEST_P(LevelRunnerHazards, TheRunnerCrossesUntouched) {
    LevelRunner runner(play);
    Newcomer person(GetParam().seed, Newcomer::Measure::RUNNER);
    if (GetParam().seed != 0) runner.newcomer = &person;
    const auto result = playHazards(runner);
    EXPECT_TRUE(result.finished) << result.failure;
    EXPECT_EQ(result.deaths, 0);
    EXPECT_EQ(result.healthLost, 0) << "a blade or a barrel met the player";
}

std::string caseName(const ::testing::TestParamInfo<HazardCase>& info) {
    std::string name = info.param.map;
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    return name + (info.param.seed == 0 ? std::string("_sure") : "_seed" + std::to_string(info.param.seed));
}

INSTANTIATE_TEST_SUITE_P(Maps, LevelRunnerHazards,
                         ::testing::Values(HazardCase{"runner-axes", 0}, HazardCase{"runner-axes", 1},
                                           HazardCase{"runner-axes", 2}, HazardCase{"runner-axes", 3},
                                           HazardCase{"runner-barrels", 0}, HazardCase{"runner-barrels", 1},
                                           HazardCase{"runner-barrels", 2}, HazardCase{"runner-barrels", 3}),
                         caseName);

}  // namespace

}  // namespace play_level_runner_hazards_test
