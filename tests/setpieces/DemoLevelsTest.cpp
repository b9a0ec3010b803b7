// The quest demonstration levels as shipped: with the quest values their
// talk object sets, every piece is placed and the level plays.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/Assets.h"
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
#include "world/ShippedLevelSupport.h"
#include "world/Sprites.h"

namespace {

// Counts the live pieces of one type. Empty slots fail the cast, and a piece already marked for
// clearing is left out, because it can stay in the table until the sprites next update.
template <class T>
int placed() {
    int n = 0;
    for (const auto& o : Sprites::sprite)
        if (std::dynamic_pointer_cast<T>(o) && o->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) ++n;
    return n;
}

// The name picks both the talk script and the map; the check runs once the level has been updated
// twice.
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
             // A failed ASSERT returns from this lambda only, not from the test, but that is
             // enough to keep the next line from using a null instance.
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
        // Taken from the first alternative under the script's root. pugixml yields an empty string
        // for a missing node or attribute, so the assertion below catches both.
        const std::string consequence =
            script->document_element().first_child().attribute("consequence").as_string();
        ASSERT_FALSE(consequence.empty());
        // The consequence is a comma-separated list, applied item by item before the level starts
        // so that the pieces find their values already set.
        for (const auto& item : NPCTalk::split(consequence, ",")) NPCTalk::applyConsequence(item);

        Game::currentLevel = 3;
        auto game = ShippedLevel::start(ShippedLevel::read(std::string("levels/Demo/") + demo.name + ".map"));
        ASSERT_TRUE(game) << Levels::lastError;
        for (int frame = 0; frame < 2; ++frame) game->update();
        demo.check();
        int talkers = 0;
        for (const auto& o : Sprites::sprite) {
            auto talk = std::dynamic_pointer_cast<NPCTalk>(o);
            // Talks from other script folders are skipped; only the demo's own are held to the
            // values set above.
            if (!talk || (*talk->properties)["Script Folder"] != "demo") continue;
            ++talkers;
            // Parsing again chooses among the alternatives under the current values; a null script
            // afterwards means that none was chosen.
            talk->parseXML();
            EXPECT_TRUE(talk->script) << (*talk->properties)["Script"] << " chooses an alternative";
        }
        // Without this the loop above would pass even if the level held no demo talk.
        EXPECT_GE(talkers, 1);
        ShippedLevel::play(*game, 120);
        Game::clearAll();
    }
    Trace::setSink(nullptr);
}

}  // namespace
