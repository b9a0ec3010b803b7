// The tree boss place from the world map: the five rubies given to the ruby
// box one press at a time, the villain's talk and his bomb that wakes the
// tree, the fight through the tree's cycle to its twentieth blow, and the
// cage scene that leaves for the escape. By key input alone, reading where
// the boss, its attacks and the box are to choose each press.
#include <cmath>
#include <memory>
#include <string>

#include "app/Game.h"
#include "bosses/Boss_treevale.h"
#include "bosses/Boss_treevale_fist.h"
#include "bosses/Boss_treevale_mum.h"
#include "bosses/Boss_treevale_root.h"
#include "bosses/Boss_treevale_treeling.h"
#include "bosses/RubyBox.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"
#include "world/Sprites.h"

namespace {

constexpr Int PLACE_TREE_BOSS = 922;
constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int RUBIES = 5;
// The tree's blows to fall.
constexpr Int BOSS_HP = 20;
// Frames the fight may take: six turns of the tree's cycle.
constexpr Int FIGHT_LIMIT = 6 * 1210;

// Slot 0 of a player who has finished the forest's five level sets and read
// the granny's ransom note (the tree boss place shown on the map), carrying
// their five rubies and none in the box, standing on the world map just
// south of Treevale.
const std::string RANSOM_NOTE_READ =
    "GIVE_LOCATION,EMPTY,TUTORIAL0,4,TUTORIAL_CALLBACK,1,QUEST_HAT,1,QUEST_ARENAS,1,QUEST_LIGHTHOUSE_FOX,2,"
    "LEVEL_101,1,LEVEL_102,1,LEVEL_103,1,LEVEL_104,1,LEVEL_105,1,LEVEL_TREEVALE,0,QUEST_TREEVALE_GIVE_BOSS,1,"
    "QUEST_TREEVALE,4,LEVEL_TREEVALE_BOSS,0,QUEST_TREEVALE_RUBY_BOX,0,CURRENT_RUBIES,5,QUEST_RUBIES,5,"
    "MAP_LOCATION_X,6120,MAP_LOCATION_Y,1000,PLAYER_GOLD,28,PLAYER_HP,5,PLAYER_HP_TOTAL,5,PLAYER_XP,0,"
    "PLAYER_XP_TARGET,50,PLAYER_LEVEL_HEALTH,4,PLAYER_LEVEL_STRENGTH,5,PLAYER_LEVEL_ROCK,0,";

using TreeBossRoad = PlayTest;

}  // namespace

TEST_F(TreeBossRoad, RubiesGivenTheTreeFelledAndTheCageScene) {
    PlayerSteps steps{play};
    play.writeUserFile("saves/save0.xml", RANSOM_NOTE_READ);
    startAtTitle();
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until(PlayerSteps::onWorldMap, 30 * SECONDS, "the world map"));
    ASSERT_TRUE(steps.enterMapLocation("treevale_boss", PLACE_TREE_BOSS, 30 * SECONDS));

    // The tree sleeps behind its box; the rubies go in one press of the
    // left face button each, standing by the box.
    ASSERT_NE(RubyBox::getInstance(), nullptr) << PlayDriver::where();
    auto boss = Boss_treevale::getInstance();
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(boss->activated);
    ASSERT_TRUE(steps.fillTheRubyBox(RUBIES));
    ASSERT_EQ(Quests::QUEST_TREEVALE_RUBY_BOX, RUBIES) << PlayDriver::where();
    EXPECT_EQ(Quests::CURRENT_RUBIES, 0);

    // The villain flies in and talks; his bomb wakes the tree.
    ASSERT_TRUE(steps.villainWakesTheTree());

    // The fight: out of reach of the fists and roots while the tree
    // attacks, treelings that come near cut down; in at the tree while it
    // lies open.
    steps.fellTheTree(FIGHT_LIMIT);
    // Blows land only while it lies open, one point each.
    ASSERT_LT(boss->hp, BOSS_HP) << "no blow landed; " << PlayDriver::where();
    ASSERT_EQ(boss->state, Sprites::STATE_DEFEATED)
        << "the tree has " << boss->hp << " of " << BOSS_HP << " left; " << PlayDriver::where();
    EXPECT_EQ(boss->hp, 0);

    // The cage drops; walking up to it starts the scene, which ends by
    // leaving for the escape.
    ASSERT_TRUE(steps.cageSceneToTheEscape());
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_RUBY_BOX"), RUBIES);
    EXPECT_EQ(PlayDriver::quest("CURRENT_RUBIES"), 0);
}
