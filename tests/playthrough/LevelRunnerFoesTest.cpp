// The level runner against the forest's hardest foes (tests/data/levels/
// runner-foes.level, a map the game does not ship): the purple monster and
// the big deer, each alone on a long flat stretch, met by a player of the
// level the campaign has where it first meets the monster (1-3). The runner beats both as a person
// does: it strikes first, knocks the monster's blobs off, dodges out of the
// deer's reach while it winds up and comes in again after the strike. (The
// CTest entry levels.difficulty sees the newcomer mode, with a person's
// reaction time, do the same.)
#include <string>
#include <vector>

#include "app/Game.h"
#include "levelcheck/LevelCatalog.h"
#include "playthrough/LevelRunner.h"
#include "playthrough/PlayTest.h"

namespace {

constexpr Int SECONDS = PlayDriver::FPS;

class LevelRunnerFoes : public PlayTest {
protected:
    std::vector<LevelRunner::MapRun> maps = std::vector<LevelRunner::MapRun>(1);

    void SetUp() override {
        LevelRunner::MapRun& foes = maps[0];
        foes.entry.name = "runner-foes";
        foes.entry.area = 1;
        foes.entry.set = 9;
        foes.entry.map = 1;
        foes.source = LevelCatalog::readFile(std::string(LANTERN_SOURCE_DIR) + "/tests/data/levels/runner-foes.level");
        ASSERT_FALSE(foes.source.empty());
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

}  // namespace
