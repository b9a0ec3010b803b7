// The demonstration levels of the quest scenes as shipped: with the quest
// values their set-up talk writes, each places its scene, wired to its
// nodes, and plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "app/Main.h"
#include "enemies/PathNode.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "setpieces/Animationcat.h"
#include "setpieces/Pirateescapedirector.h"
#include "setpieces/Quest_bank.h"
#include "setpieces/Quest_escort_crab.h"
#include "setpieces/Quest_shells.h"
#include "setpieces/Quests_shell.h"
#include "setpieces/Questladypancake.h"
#include "setpieces/Questrockrescue.h"
#include "setpieces/Questskeleton.h"
#include "setpieces/Questsmalldino.h"
#include "setpieces/Questwastelandmrb.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

// Counts by type alone, whatever the state, so a piece marked for clearing still counts until it
// leaves the table.
template <class T>
int placedInScene() {
    int n = 0;
    for (const auto& o : Sprites::sprite)
        if (std::dynamic_pointer_cast<T>(o)) ++n;
    return n;
}

// One scene: setValues runs between the quest reset and the level load, and check runs after the
// frames have been played.
struct SceneDemo {
    std::string name;
    std::function<void()> setValues;
    std::function<void()> check;
};

TEST(DemoScenesTest, EachDemonstrationPlacesItsSceneAndPlays) {
    Trace::setSink([](const std::string&) {});
    ASSERT_TRUE(Assets::init());
    const SceneDemo demos[] = {
        {"demo2_escape", [] {},
         [] {
             EXPECT_EQ(placedInScene<Pirateescapedirector>(), 1);
             EXPECT_TRUE(Animationcat::getByName("escape_cat"));
             EXPECT_TRUE(Animationcat::getByName("papa_rock"));
             auto escape = PathNode::getNodeByName("escape");
             ASSERT_TRUE(escape);
             EXPECT_EQ(escape->linkages.size(), 1u);
         }},
        {"demo2_walkers",
         [] {
             Quests::QUEST_WASTELAND_SMALLDINO = 2;
             Quests::QUEST_PIRATE = 5;
             Quests::QUEST_PIRATE_SKELETON = 1;
         },
         [] {
             EXPECT_TRUE(Animationcat::getByName("small_dino"));
             EXPECT_TRUE(Animationcat::getByName("papa_rock"));
             EXPECT_EQ(placedInScene<Questskeleton>(), 1);
             EXPECT_TRUE(PathNode::getNodeByName("dinoendoftalk"));
         }},
        {"demo2_pancake",
         [] {
             Quests::QUEST_WASTELAND_PANCAKE = 1;
             Quests::QUEST_WASTELAND_MRB = 1;
         },
         [] {
             ASSERT_TRUE(Questladypancake::getInstance());
             EXPECT_TRUE(Questladypancake::getInstance()->dino);
             ASSERT_TRUE(Questwastelandmrb::getInstance());
             EXPECT_TRUE(Questwastelandmrb::getInstance()->visible);
         }},
        {"demo2_shells", [] { Quests::QUEST_CRABLANTIS_SHELLS = 1; },
         [] {
             // Quests_shell and Quest_shells are two different classes: the level holds three of
             // the first and an instance of the second with one link.
             EXPECT_EQ(placedInScene<Quests_shell>(), 3);
             ASSERT_TRUE(Quest_shells::getInstance());
             EXPECT_EQ(Quest_shells::getInstance()->linkages.size(), 1u);
         }},
        {"demo2_escort", [] { Quests::QUEST_CRABLANTIS_ESCORT = 1; },
         [] {
             auto crab = Quest_escort_crab::getInstance();
             ASSERT_TRUE(crab);
             // The position goes up as the crab reaches a node, so 1 or more means it has got at
             // least as far as node "0".
             EXPECT_GE(crab->movePosition, 1);  // on its way
             // The crab raises its bar only outside towns, so this also fails if the level is
             // marked as one.
             EXPECT_TRUE(Game::bossHUD);
             EXPECT_TRUE(Quest_bank::getInstance());
             for (int n = 0; n <= 5; ++n) EXPECT_TRUE(PathNode::getNodeByName(std::to_string(n))) << n;
             // The route ends at the first number without a node. With "0" to "5" present and "6"
             // absent, "5" is the last stop.
             EXPECT_FALSE(PathNode::getNodeByName("6"));
             // A wall-jump node holds the crab until players have been near for long enough.
             EXPECT_TRUE(PathNode::getNodeByName("3")->wallJump);
             EXPECT_EQ(PathNode::getNodeByName("1")->linkages.size(), 1u);
         }},
    };
    for (const auto& demo : demos) {
        SCOPED_TRACE(demo.name);
        Random::seed(5);
        // Binary mode hands the loader the bytes as shipped, with no line-ending translation.
        std::ifstream in(std::filesystem::path(LANTERN_BUILD_ASSETS) / "levels" / "Demo" / (demo.name + ".map"),
                         std::ios::binary);
        ASSERT_TRUE(in) << demo.name;
        std::stringstream text;
        text << in.rdbuf();
        // Each scene gets fresh canvases, so nothing drawn by the one before carries over.
        Main::PARENT = std::make_shared<DisplayObject>();
        Main::CANVAS = std::make_shared<DisplayObject>();
        Main::HUD_CANVAS = std::make_shared<DisplayObject>();
        // The reset has to come before setValues. The other way round it would wipe the scene's
        // values, and without it those of the previous demo would leak into this one.
        Quests::resetQuests("demotest");
        demo.setValues();
        auto game = std::make_shared<Game>();
        ASSERT_TRUE(Levels::load(-1, text.str()));
        // If the load left prerendering under way, it is ended by hand: the callback is dropped
        // and the loading screen released, and the test itself calls prerenderComplete below.
        if (Tilesheets::prerendering) {
            Tilesheets::prerendering = false;
            Tilesheets::prerenderCallBack = nullptr;
            Tilesheets::releaseLoadingScreen();
        }
        Map::backupMap();
        game->prerenderComplete();
        // Counted before the first update, so these are the talks as placed; the escort level has
        // two, the others one.
        EXPECT_EQ(placedInScene<NPCTalk>(), demo.name == "demo2_escort" ? 2 : 1);
        for (int frame = 0; frame < 240; ++frame) {
            game->update();
            // Both canvases are emptied before each draw, since drawing adds to their command
            // lists and 240 frames would otherwise pile up.
            Main::CANVAS->graphics.clear();
            Main::HUD_CANVAS->graphics.clear();
            game->draw();
        }
        // Runs while the scene is still in place, because the checks look up sprites and nodes
        // that clearAll then removes.
        demo.check();
        Game::clearAll();
    }
    // The sink outlives the test, so the silent one is taken out again for whatever runs next.
    Trace::setSink(nullptr);
}

}  // namespace
