// The forest's level set 1-4, Berry Thicket, played by the level runner from
// a save in which the girl's collect quest runs (as her talk in Treevale
// leaves it): the chests on the set's main way throw her berries, the third
// berry picked up completes the quest, and the ruby ends the set.
#include <string>
#include <vector>

#include "app/Game.h"
#include "levelcheck/LevelCatalog.h"
#include "platform/KeyCodes.h"
#include "playthrough/LevelRunner.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "quests/Quests.h"

namespace play_level_set14_test {

namespace {

class LevelSet14 : public PlayTest {};

TEST_F(LevelSet14, TheChestsThrowTheGirlsBerriesAndTheThirdCompletesHerQuest) {
    std::vector<LevelRunner::MapRun> maps;
    for (const auto& entry : LevelCatalog::shipped(std::string(LANTERN_SOURCE_DIR) + "/assets/levels")) {
        if (entry.area != 1 || entry.set != 4 || entry.map == 0) continue;
        maps.emplace_back();
        maps.back().entry = entry;
    }
    ASSERT_GE(maps.size(), 3u);
    LevelRunner::playMaps(play, maps, false);
    for (const auto& map : maps) EXPECT_TRUE(map.result.finished) << map.entry.name << ": " << map.failure;

    EXPECT_EQ(Quests::QUEST_TREEVALE_COLLECT_CURRENT, 3);
    EXPECT_EQ(Quests::QUEST_TREEVALE_COLLECT, 2);

    // The ruby's results panel (and a level-up's), left as a player leaves them.
    for (Int spent = 0; spent < 30 * PlayDriver::FPS && !PlayerSteps::onWorldMap(); spent += PlayDriver::MIN_HOLD) {
        if (Game::levelup) PlayerSteps::answerLevelUp(play);
        else if (Game::endoflevel) play.press('X');
        else play.frames(PlayDriver::MIN_HOLD);
    }
    EXPECT_TRUE(PlayerSteps::onWorldMap());
    EXPECT_EQ(Quests::LEVEL_104, 1);
}

}  // namespace

}  // namespace play_level_set14_test
