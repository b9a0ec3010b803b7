// The quest demonstration levels as shipped: with the quest values their
// talk object sets, every piece is placed and the level plays.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "setpieces/QuestAssassinate.h"
#include "setpieces/QuestRescue.h"
#include "setpieces/Quest_ingredients.h"
#include "setpieces/Questbikini.h"
#include "setpieces/Questfireworks.h"
#include "setpieces/Questgrog.h"
#include "setpieces/Questmainframe.h"
#include "setpieces/Questoozecap.h"
#include "setpieces/Questpig.h"
#include "setpieces/Questselfdestruct.h"
#include "setpieces/Queststamp.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

template <class T>
int placed() {
    int n = 0;
    for (const auto& o : Sprites::sprite)
        if (std::dynamic_pointer_cast<T>(o) && o->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) ++n;
    return n;
}

struct Demo {
    const char* name;
    std::function<void()> check;
};

TEST(DemoLevelsTest, EachDemoPlacesItsPiecesAndPlays) {
    Trace::setSink([](const std::string&) {});
    ASSERT_TRUE(Assets::init());
    const std::vector<Demo> demos = {
        {"demo1_items",
         [] {
             EXPECT_EQ(placed<Queststamp>(), 1);
             EXPECT_EQ(placed<Questoozecap>(), 1);
             EXPECT_EQ(placed<Questbikini>(), 1);
             EXPECT_EQ(placed<Questmainframe>(), 3);
             EXPECT_EQ(placed<Quest_ingredients>(), 2);
         }},
        {"demo1_followers",
         [] {
             EXPECT_EQ(placed<Questpig>(), 1);
             EXPECT_EQ(placed<Questgrog>(), 1);
         }},
        {"demo1_targets",
         [] {
             EXPECT_EQ(placed<QuestRescue>(), 1);
             EXPECT_EQ(placed<QuestAssassinate>(), 1);
             EXPECT_EQ(placed<Questfireworks>(), 1);
             ASSERT_TRUE(QuestAssassinate::getInstance());
             EXPECT_TRUE(QuestAssassinate::getInstance()->visible) << "riding its linked enemy";
         }},
        {"demo1_countdown", [] { EXPECT_EQ(placed<Questselfdestruct>(), 1); }},
    };
    for (const auto& demo : demos) {
        SCOPED_TRACE(demo.name);
        Random::seed(5);
        // The values the level's talk object sets.
        auto script = NPCTalk::readScript(std::string("scripts/demo/") + demo.name + ".xml");
        ASSERT_TRUE(script);
        const std::string consequence =
            script->document_element().first_child().attribute("consequence").as_string();
        ASSERT_FALSE(consequence.empty());
        for (const auto& item : NPCTalk::split(consequence, ",")) NPCTalk::applyConsequence(item);

        std::ifstream in(std::filesystem::path(LANTERN_BUILD_ASSETS) / "levels" / "Demo" / (std::string(demo.name) + ".map"),
                         std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Main::PARENT = std::make_shared<DisplayObject>();
        Main::CANVAS = std::make_shared<DisplayObject>();
        Main::HUD_CANVAS = std::make_shared<DisplayObject>();
        Game::currentLevel = 3;
        auto game = std::make_shared<Game>();
        ASSERT_TRUE(Levels::load(-1, text.str())) << Levels::lastError;
        if (Tilesheets::prerendering) {
            Tilesheets::prerendering = false;
            Tilesheets::prerenderCallBack = nullptr;
            Tilesheets::releaseLoadingScreen();
        }
        Map::backupMap();
        game->prerenderComplete();
        for (int frame = 0; frame < 2; ++frame) game->update();
        demo.check();
        int talkers = 0;
        for (const auto& o : Sprites::sprite) {
            auto talk = std::dynamic_pointer_cast<NPCTalk>(o);
            if (!talk || (*talk->properties)["Script Folder"] != "demo") continue;
            ++talkers;
            talk->parseXML();
            EXPECT_TRUE(talk->script) << (*talk->properties)["Script"] << " chooses an alternative";
        }
        EXPECT_GE(talkers, 1);
        for (int frame = 0; frame < 120; ++frame) {
            game->update();
            Main::CANVAS->graphics.clear();
            Main::HUD_CANVAS->graphics.clear();
            game->draw();
        }
        Game::clearAll();
    }
    Trace::setSink(nullptr);
}

}  // namespace
