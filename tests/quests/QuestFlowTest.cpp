// The shipped dialogue scripts played in the order of the story, by their own
// rules but without a level: a talk says the first alternative whose
// conditions all hold, runs its callback (answered here as the game's would
// change the quest values) and then applies its consequences. The cases
// follow the roads a player takes and check that every quest value the world
// map, the town triggers, the loot and the HUD read is set by some talk, and
// that the rubies the story asks are found before they are asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "quests/Town_auto_conversation.h"
#include "world/ShippedLevels.h"
#include "worldmap/MapLocation.h"
#include "worldmap/MapPointer.h"
#include "worldmap/WorldMapTestSupport.h"

namespace {

struct Said {
    std::string alternative;
    std::string callBack;
};

class QuestFlowTest : public WorldMapTest {
protected:
    std::vector<std::pair<std::string, std::optional<Quests::Value>>> table;

    void SetUp() override {
        WorldMapTest::SetUp();
        for (const auto& name : Quests::names()) table.emplace_back(name, Quests::getByName(name));
        newGame();
    }
    void TearDown() override {
        for (const auto& [name, value] : table) Quests::setByName(name, value);
        WorldMapTest::TearDown();
    }

    // Every value at its new-game value, as the title's New Game leaves it.
    static void newGame() {
        for (const auto& name : Quests::names()) {
            if (name == "CURRENT_SAVE" || name == "GIVE_LOCATION") continue;
            Quests::setByName(name, Int{name.rfind("LEVEL_", 0) == 0 && name != "LEVEL_LIGHTHOUSE" ? -1 : 0});
        }
        Quests::GOTO_WHALE = -1;
        Quests::GIVE_LOCATION.clear();
    }

    // One talk with the script's character: the alternative said and its
    // callback, whose effect on the quest values `answer` gives (a wheel's
    // answer, the ransom note), before the consequences apply.
    static Said talk(const std::string& script, const std::function<void(const std::string&)>& answer = {}) {
        auto document = NPCTalk::readScript("scripts/" + script + ".xml");
        EXPECT_TRUE(document) << script;
        if (!document) return {};
        for (auto alternative : document->document_element().children()) {
            if (alternative.type() != pugi::node_element || !alternative.first_child()) continue;
            bool holds = true;
            for (const auto& item : NPCTalk::split(alternative.attribute("conditions").as_string(), ","))
                holds = holds && NPCTalk::conditionHolds(item);
            if (!holds) continue;
            Said said{alternative.name(), alternative.attribute("callBack").as_string()};
            if (!said.callBack.empty() && answer) answer(said.callBack);
            for (const auto& item : NPCTalk::split(alternative.attribute("consequence").as_string(), ","))
                if (!item.empty()) NPCTalk::applyConsequence(item);
            return said;
        }
        return {};
    }

    // The ransom note's callback: the note read (QUEST_TREEVALE 4 at most)
    // and, once put away, the old tree given.
    static void readRansomNote(const std::string& callBack) {
        if (callBack != "readRansomNote") return;
        if (Quests::QUEST_TREEVALE <= 3) Quests::QUEST_TREEVALE = 4;
        if (Quests::QUEST_TREEVALE_GIVE_BOSS == 0) {
            Quests::QUEST_TREEVALE_GIVE_BOSS = 1;
            Quests::giveLocation("TREEVALE_BOSS");
        }
    }

    // Whether the world map marks the location as new (particles and pointer).
    bool marked(const std::string& name, const std::string& map) {
        Sprites::clearAll();
        auto location = std::make_shared<MapLocation>();
        (*location->properties)["Name"] = name;
        (*location->properties)["Map"] = map;
        Sprites::add(location, true, true, 1000, 1, 1001);
        location->update();
        bool pointer = false;
        for (const auto& o : Sprites::sprite)
            pointer = pointer || std::dynamic_pointer_cast<MapPointer>(o) != nullptr;
        Sprites::clearAll();
        return pointer;
    }

    static std::string due(Int place) {
        Map::place = place;
        const std::string character = Town_auto_conversation::dueCharacter();
        Map::place = 900;
        return character;
    }
};

// The lighthouse and Treevale as a player meets them: the hat at the
// lighthouse opens the forest's first set and the town; in Treevale the
// mailman speaks, the old man calls the player over at his line and asks for
// stamps, which sends the player back to the mailman for the stamp errand on
// the forest road (his magazines come only once the stamp is home); the
// farmer's pig goes the same road. Afterwards neither the lighthouse nor
// Treevale is marked new on the map, and the farmer's thanks open 1-3.
TEST_F(QuestFlowTest, TheLighthouseAndTreevaleInTheOrderAPlayerMeetsThem) {
    EXPECT_TRUE(marked("lighthouse", "903")) << "a new game points to the lighthouse";
    Quests::QUEST_HAT = 1;  // as the hat does, picked up
    EXPECT_EQ(talk("treevale/hat").alternative, "first");
    EXPECT_EQ(Quests::GIVE_LOCATION, (std::vector<std::string>{"101", "TREEVALE"}));
    EXPECT_EQ(Quests::QUEST_TREEVALE, 1);
    EXPECT_FALSE(marked("lighthouse", "903")) << "the lighthouse has nothing new until the forest is lit";
    EXPECT_EQ(talk("treevale/hat").alternative, "found") << "a later hat gives nothing again";
    Quests::GIVE_LOCATION.clear();
    Quests::LEVEL_101 = Quests::LEVEL_TREEVALE = 0;

    EXPECT_TRUE(marked("treevale", "901"));
    EXPECT_EQ(talk("treevale/welcome").alternative, "arrive");
    EXPECT_EQ(talk("treevale/mailman", readRansomNote).alternative, "note");
    EXPECT_EQ(Quests::QUEST_TREEVALE, 2);
    ASSERT_EQ(due(901), "old_man") << "the old man calls the player over at his line";
    const Said oldMan = talk("treevale/oldman");
    EXPECT_NE(oldMan.callBack, "giveOldManMagazine") << "the magazines before the stamp errand could start";
    EXPECT_EQ(Quests::QUEST_FIRSTENTRANCE_TREEVALE, 1);
    EXPECT_EQ(Quests::QUEST_TREEVALE_OLDMAN, 1);
    EXPECT_EQ(due(901), "");

    Quests::GIVE_LOCATION.clear();
    EXPECT_EQ(talk("treevale/mailman").alternative, "stamp");
    EXPECT_EQ(Quests::QUEST_TREEVALE_OLDMAN, 2) << "the stamp floats on the forest road at 2";
    EXPECT_EQ(Quests::GIVE_LOCATION, (std::vector<std::string>{"102"}));
    EXPECT_EQ(talk("farmer").alternative, "first");
    EXPECT_EQ(talk("farmer").callBack, "farmerToChicken");
    EXPECT_EQ(Quests::QUEST_TREEVALE_FARMER, 1);
    EXPECT_FALSE(marked("treevale", "901")) << "the first visit's news are all given";

    // The forest road: the stamp held up, the pig found, the set finished.
    Quests::QUEST_TREEVALE_OLDMAN = 3;
    EXPECT_EQ(talk("treevale/pig").alternative, "found");
    Quests::LEVEL_102 = 1;
    Quests::GIVE_LOCATION.clear();

    EXPECT_EQ(talk("treevale/mailman").alternative, "stamped");
    const Said ask = talk("treevale/oldman", [](const std::string& callBack) {
        if (callBack == "giveOldManMagazine") Quests::QUEST_TREEVALE_OLDMAN = 5;  // YES on the wheel
    });
    EXPECT_EQ(ask.callBack, "giveOldManMagazine");
    EXPECT_EQ(talk("treevale/oldman").callBack, "questComplete");
    EXPECT_EQ(Quests::QUEST_TREEVALE_OLDMAN, 6);
    EXPECT_EQ(talk("farmer").alternative, "home");
    EXPECT_EQ(Quests::GIVE_LOCATION, (std::vector<std::string>{"103"}));
    EXPECT_FALSE(marked("treevale", "901"));
    EXPECT_FALSE(marked("lighthouse", "903"));
}

// An alternative is said only when each of its condition items holds, and
// an item without an operator never does: every alternative of the shipped
// dialogue scripts names at least one condition, or it could never be said.
TEST_F(QuestFlowTest, EveryAlternativeOfTheShippedScriptsCanBeSaid) {
    namespace fs = std::filesystem;
    const fs::path scripts = fs::path(LANTERN_TEST_DATA) / ".." / ".." / "assets" / "scripts";
    int alternatives = 0;
    for (const auto& entry : fs::recursive_directory_iterator(scripts)) {
        const std::string folder = entry.path().parent_path().filename().string();
        if (entry.path().extension() != ".xml" || folder == "arena" || folder == "paths") continue;
        const std::string name = fs::relative(entry.path(), scripts).replace_extension("").generic_string();
        auto document = NPCTalk::readScript("scripts/" + name + ".xml");
        ASSERT_TRUE(document) << name << " is not in the manifest";
        for (auto alternative : document->document_element().children()) {
            if (alternative.type() != pugi::node_element) continue;
            ++alternatives;
            bool operators = true;
            for (const auto& item : NPCTalk::split(alternative.attribute("conditions").as_string(), ","))
                operators = operators && item.find_first_of("=<>") != std::string::npos;
            EXPECT_TRUE(operators) << name << " " << alternative.name() << " can never be said";
        }
    }
    EXPECT_GT(alternatives, 100);
}

// Every quest value that the world map, the town triggers, the chests' loot
// or the HUD reads is set by a talk of the shipped content: each row is a
// character at the step of the story where it speaks.
TEST_F(QuestFlowTest, EveryValueTheGameReadsIsSetByATalk) {
    const struct {
        const char* script;
        std::vector<std::pair<std::string, Int>> before, after;
        std::vector<std::string> revealed;
    } rows[] = {
        {"treevale/hat", {{"QUEST_HAT", 1}}, {{"QUEST_LIGHTHOUSE_FOX", 1}}, {"101", "TREEVALE"}},
        {"treevale/oldman",
         {{"QUEST_TREEVALE", 2}},
         {{"QUEST_FIRSTENTRANCE_TREEVALE", 1}, {"QUEST_TREEVALE_OLDMAN", 1}},
         {}},
        {"treevale/girl",
         {{"QUEST_TREEVALE", 3}},
         {{"QUEST_TREEVALE_GIRL", 1},
          {"QUEST_TREEVALE_COLLECT", 1},
          {"QUEST_TREEVALE_COLLECT_CURRENT", 0},
          {"QUEST_TREEVALE_COLLECT_TARGET", 3}},
         {"104"}},
        {"treevale/girl",
         {{"QUEST_TREEVALE", 4}, {"QUEST_TREEVALE_GIRL", 1}, {"QUEST_TREEVALE_COLLECT", 2}},
         {{"QUEST_TREEVALE_GIRL", 2}},
         {}},
        {"port/whale", {{"QUEST_PIRATE_WHALE", 3}}, {{"QUEST_PIRATE_WHALE", 4}, {"QUEST_PIRATE_WHALE_HAT", 1}}, {}},
        {"ubertown/oldtoast", {}, {{"QUEST_WASTELAND_OLD_TOAST", 1}, {"QUEST_WASTELAND_PANCAKE", 1}}, {}},
        {"moon/ghost",
         {},
         {{"QUEST_MOON_COLLECT", 1}, {"QUEST_MOON_COLLECT_CURRENT", 0}, {"QUEST_MOON_COLLECT_TARGET", 3}},
         {}},
        {"port/sandcastle",
         {{"QUEST_PIRATE", 7}, {"QUEST_PIRATE_COLLECT", 2}},
         {{"QUEST_PIRATE", 8}},
         {"PORT_BOSS"}},
        {"ubertown/robothead",
         {{"QUEST_WASTELAND_MRB", 6}, {"CURRENT_RUBIES", 5}},
         {{"QUEST_WASTELAND_MRB", 8}, {"LEVEL_UBER_BOSS", 0}},
         {}},
    };
    for (const auto& row : rows) {
        newGame();
        for (const auto& [name, value] : row.before) Quests::setByName(name, value);
        const Said said = talk(row.script);
        EXPECT_FALSE(said.alternative.empty()) << row.script << " says nothing";
        for (const auto& [name, value] : row.after) EXPECT_EQ(Quests::get(name), value) << row.script << " " << name;
        EXPECT_EQ(Quests::GIVE_LOCATION, row.revealed) << row.script;
    }

    // Spoken to once, the old toast no longer calls the players over.
    newGame();
    EXPECT_EQ(due(909), "old_toast");
    talk("ubertown/oldtoast");
    EXPECT_EQ(due(909), "");
}

// The rubies the story asks are found before they are asked, on the road the
// shipped level sets make: the old tree's box after the forest's sets, the
// ride at the robot head after those of the pirate coast and the wastes.
// Where those sets are not all made yet, the stand-ins make up the rest.
TEST_F(QuestFlowTest, TheRubiesTheStoryAsksAreFoundBeforeTheyAreAsked) {
    constexpr Int ASKED = 5;
    // One ruby per shipped level set, each finished once.
    std::map<Int, Int> rubiesByArea;
    auto finishSets = [&](std::initializer_list<Int> areas) {
        for (const auto& [area, set] : shipped::levelSetsOnTheMaps()) {
            if (std::find(areas.begin(), areas.end(), area) == areas.end()) continue;
            Quests::setByName("LEVEL_" + std::to_string(area) + "0" + std::to_string(set), 1);
            Quests::CURRENT_RUBIES += 1;
            Quests::QUEST_RUBIES += 1;
            rubiesByArea[area] += 1;
        }
    };

    // The forest, the ransom note, then the tree's box.
    Quests::QUEST_TREEVALE = 1;
    talk("treevale/mailman", readRansomNote);
    finishSets({1});
    ASSERT_GE(rubiesByArea[1], 2);
    EXPECT_GE(Quests::QUEST_TREEVALE_RUBY_BOX + Quests::CURRENT_RUBIES, ASKED)
        << "the box holds " << Quests::QUEST_TREEVALE_RUBY_BOX << " and the forest gave " << rubiesByArea[1];
    Quests::CURRENT_RUBIES -= std::max<Int>(0, ASKED - Quests::QUEST_TREEVALE_RUBY_BOX);
    ASSERT_GE(Quests::CURRENT_RUBIES, 0);

    // The pirate coast and the wastes, then the villain at the robot head
    // with the capacitor: the rubies wheel, answered YES, then the ride.
    finishSets({2, 3});
    Quests::QUEST_WASTELAND_MRB = 2;
    auto wheel = [](const std::string& callBack) {
        if (callBack == "giveMrBRubies") Quests::QUEST_WASTELAND_MRB = 6;
        if (callBack == "goToWastelandsBoss") Quests::CURRENT_RUBIES = std::max<Int>(0, Quests::CURRENT_RUBIES - 5);
    };
    Said said = talk("ubertown/robothead", wheel);
    for (int turn = 0; turn < 3 && said.alternative != "ride"; ++turn) said = talk("ubertown/robothead", wheel);
    EXPECT_EQ(said.alternative, "ride") << "the ride is never paid: " << Quests::CURRENT_RUBIES << " rubies";
    EXPECT_EQ(Quests::QUEST_WASTELAND_MRB, 8);
}

}  // namespace
