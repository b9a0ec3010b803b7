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

#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "platform/Assets.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "quests/Town_auto_conversation.h"
#include "support/StoryValues.h"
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
    static void newGame() { story_values::newGame(); }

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

    // Each alternative of the shipped talk scripts (the arenas' round
    // scripts and the path tables are not talks), with its script's name.
    static void forEachAlternative(const std::function<void(const std::string&, pugi::xml_node)>& visit) {
        namespace fs = std::filesystem;
        const fs::path scripts = fs::path(LANTERN_TEST_DATA) / ".." / ".." / "assets" / "scripts";
        for (const auto& entry : fs::recursive_directory_iterator(scripts)) {
            const std::string folder = entry.path().parent_path().filename().string();
            if (entry.path().extension() != ".xml" || folder == "arena" || folder == "paths") continue;
            const std::string name = fs::relative(entry.path(), scripts).replace_extension("").generic_string();
            auto document = NPCTalk::readScript("scripts/" + name + ".xml");
            ASSERT_TRUE(document) << name << " is not in the manifest";
            for (auto alternative : document->document_element().children())
                if (alternative.type() == pugi::node_element) visit(name, alternative);
        }
    }

    static std::string due(Int place) {
        Map::place = place;
        const std::string character = Town_auto_conversation::dueCharacter();
        Map::place = 900;
        return character;
    }
};

// The lighthouse and Treevale as a player meets them: at the lighthouse the
// granny's talk (with the fox's greeting) opens the forest's first set and
// the town, and the guide's hat found after it gives nothing more; in
// Treevale the
// mailman speaks, the old man calls the player over at his line and asks for
// stamps, which sends the player back to the mailman for the stamp errand on
// the forest road (his magazines come only once the stamp is home); the
// farmer's pig goes the same road. Afterwards neither the lighthouse nor
// Treevale is marked new on the map, and the farmer's thanks open 1-3,
// whose top sends the player back to the lighthouse.
TEST_F(QuestFlowTest, TheLighthouseAndTreevaleInTheOrderAPlayerMeetsThem) {
    EXPECT_TRUE(marked("lighthouse", "903")) << "a new game points to the lighthouse";
    // The hat's words give nothing even before the granny has spoken: her
    // talk alone opens the way.
    Quests::QUEST_HAT = 1;
    EXPECT_EQ(talk("treevale/hat").alternative, "found");
    EXPECT_EQ(Quests::QUEST_TREEVALE, 0);
    EXPECT_EQ(Quests::QUEST_LIGHTHOUSE_FOX, 0);
    EXPECT_TRUE(Quests::GIVE_LOCATION.empty());
    Quests::QUEST_HAT = 0;
    EXPECT_EQ(talk("lighthouse/granny").alternative, "wake");
    EXPECT_EQ(Quests::GIVE_LOCATION, (std::vector<std::string>{"101", "TREEVALE"}));
    EXPECT_EQ(Quests::QUEST_TREEVALE, 1);
    EXPECT_EQ(Quests::QUEST_LIGHTHOUSE_FOX, 1);
    EXPECT_FALSE(marked("lighthouse", "903")) << "the lighthouse has nothing new until the forest is lit";
    EXPECT_EQ(due(903), "");
    EXPECT_EQ(talk("lighthouse/granny").alternative, "greenacre") << "she tells the way again";
    Quests::QUEST_HAT = 1;  // as the hat does, picked up
    EXPECT_EQ(talk("treevale/hat").alternative, "found") << "the hat gives nothing the granny has given";
    EXPECT_EQ(Quests::GIVE_LOCATION, (std::vector<std::string>{"101", "TREEVALE"}));
    Quests::GIVE_LOCATION.clear();
    Quests::LEVEL_101 = Quests::LEVEL_TREEVALE = 0;

    EXPECT_TRUE(marked("treevale", "901"));
    EXPECT_EQ(talk("treevale/welcome").alternative, "arrive");
    const Said welcome = talk("treevale/mailman", readRansomNote);
    EXPECT_EQ(welcome.alternative, "welcome");
    EXPECT_EQ(welcome.callBack, "") << "the villain's note comes from the lighthouse, once the forest is lit";
    EXPECT_EQ(Quests::QUEST_TREEVALE, 2);
    EXPECT_EQ(Quests::QUEST_TREEVALE_RUBY_BOX, 0) << "only the player's rubies go into the old tree's box";
    EXPECT_TRUE(Quests::GIVE_LOCATION.empty());
    ASSERT_EQ(due(901), "old_man") << "the old man calls the player over at his line";
    const Said oldMan = talk("treevale/oldman");
    EXPECT_NE(oldMan.callBack, "giveOldManMagazine") << "the magazines before the stamp errand could start";
    EXPECT_EQ(Quests::QUEST_FIRSTENTRANCE_TREEVALE, 1);
    EXPECT_EQ(Quests::QUEST_TREEVALE_OLDMAN, 1);
    EXPECT_EQ(due(901), "");

    // Before Green Acre is crossed the forest road stays shut: the mailman
    // and the farmer send the player to the meadow first, the arena town's
    // circle is not there, and Treevale has no news to mark.
    Quests::GIVE_LOCATION.clear();
    EXPECT_EQ(talk("treevale/mailman").alternative, "meadow");
    EXPECT_EQ(talk("farmer").alternative, "first");
    EXPECT_EQ(talk("farmer").alternative, "meadow");
    EXPECT_EQ(talk("treevale/arena").alternative, "barred");
    EXPECT_EQ(Quests::QUEST_TREEVALE_OLDMAN, 1);
    EXPECT_EQ(Quests::QUEST_TREEVALE_FARMER, 0);
    EXPECT_EQ(Quests::QUEST_ARENAS, 0) << "the arena harbours stay shut too";
    EXPECT_TRUE(Quests::GIVE_LOCATION.empty());
    EXPECT_FALSE(marked("treevale", "901"));

    Quests::LEVEL_101 = 1;
    EXPECT_TRUE(marked("treevale", "901")) << "the farmer's news";
    EXPECT_EQ(talk("treevale/arena").alternative, "open");
    EXPECT_EQ(Quests::QUEST_ARENAS, 1);
    EXPECT_EQ(talk("treevale/mailman").alternative, "stamp");
    EXPECT_EQ(Quests::QUEST_TREEVALE_OLDMAN, 2) << "the stamp floats on the forest road at 2";
    EXPECT_EQ(Quests::GIVE_LOCATION, (std::vector<std::string>{"102"}));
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

    // Mossy Hollow: from the top, by its ruby, the lighthouse is seen lit
    // once Green Acre and the forest road are done, and the lighthouse
    // calls the player back; a story already past that step keeps its place.
    Quests::LEVEL_101 = 0;
    EXPECT_EQ(talk("treevale/hollow").alternative, "") << "Green Acre is not done yet";
    Quests::LEVEL_101 = 1;
    EXPECT_EQ(talk("treevale/hollow").alternative, "lit");
    EXPECT_EQ(Quests::QUEST_TREEVALE, 3);
    Quests::LEVEL_103 = 1;  // the hollow's ruby, by its talker
    EXPECT_TRUE(marked("lighthouse", "903"));
    Quests::QUEST_TREEVALE = 4;
    EXPECT_EQ(talk("treevale/hollow").alternative, "");
    EXPECT_EQ(Quests::QUEST_TREEVALE, 4);
}

// Back at the lighthouse once the first three forest sets are done: it is
// marked on the map, the fox calls the player over and brews its potion, the
// granny hands over the villain's note (the old tree shown once it is put
// away) and sends the player on to Rootwood; then nothing there is new. A
// player who reached the three sets another way (the hollow's talker never
// said its line) still gets the note, and the map shows the way there too.
TEST_F(QuestFlowTest, TheLitLighthouseGivesTheFoxsPotionAndTheGrannysNote) {
    for (const Int treevale : {3, 2}) {
        newGame();
        Quests::QUEST_LIGHTHOUSE_FOX = 1;
        Quests::QUEST_TREEVALE = treevale;
        Quests::LEVEL_101 = Quests::LEVEL_102 = Quests::LEVEL_103 = 1;
        EXPECT_TRUE(marked("lighthouse", "903")) << treevale;
        EXPECT_EQ(due(903), treevale == 3 ? "friendly_fox" : "") << treevale;
        const Said fox = talk("lighthouse/potionfox");
        EXPECT_EQ(fox.alternative, "potion") << treevale;
        EXPECT_EQ(fox.callBack, "foxMakePotion") << treevale;
        EXPECT_EQ(Quests::QUEST_LIGHTHOUSE_FOX, 2) << treevale;
        const Said granny = talk("lighthouse/granny", readRansomNote);
        EXPECT_EQ(granny.alternative, "note") << treevale;
        EXPECT_EQ(Quests::QUEST_TREEVALE, 4) << treevale;
        EXPECT_EQ(Quests::GIVE_LOCATION, (std::vector<std::string>{"TREEVALE_BOSS", "105"})) << treevale;
        EXPECT_FALSE(marked("lighthouse", "903")) << treevale;
        EXPECT_EQ(due(903), "") << treevale;
        EXPECT_EQ(talk("lighthouse/granny").alternative, "rubies") << treevale;
        EXPECT_EQ(talk("lighthouse/potionfox").alternative, "thanks") << treevale;
    }
}

// An alternative is said only when each of its condition items holds, and
// an item without an operator never does: every alternative of the shipped
// dialogue scripts names at least one condition, or it could never be said.
TEST_F(QuestFlowTest, EveryAlternativeOfTheShippedScriptsCanBeSaid) {
    int alternatives = 0;
    forEachAlternative([&](const std::string& name, pugi::xml_node alternative) {
        ++alternatives;
        bool operators = true;
        for (const auto& item : NPCTalk::split(alternative.attribute("conditions").as_string(), ","))
            operators = operators && item.find_first_of("=<>") != std::string::npos;
        EXPECT_TRUE(operators) << name << " " << alternative.name() << " can never be said";
    });
    EXPECT_GT(alternatives, 100);
}

// A talk that gives something gives it once: its consequences (a location
// given counts once the world map has revealed it) leave its own conditions
// false, so the mark over the character's head goes and the next talk says
// something else. Each alternative that gives is set up to be said (each
// condition met at its bound), said, and its conditions read again; those
// with a callback, whose wheel or scene decides what changes, and the
// demonstration levels' set-up talks, said again at every start, are left
// out. The crab at the giant shellfish kept "The royal pearl!" and its mark
// after it had asked for the escort, talk after talk.
TEST_F(QuestFlowTest, ATalkThatGivesSomethingIsNotSaidAgainOnceHad) {
    int giving = 0;
    forEachAlternative([&](const std::string& name, pugi::xml_node alternative) {
        if (name.starts_with("demo/") || !alternative.attribute("callBack").empty()) return;
        const auto consequences = NPCTalk::split(alternative.attribute("consequence").as_string(), ",");
        if (std::all_of(consequences.begin(), consequences.end(), [](const auto& c) { return c.empty(); })) return;
        newGame();
        const auto conditions = NPCTalk::split(alternative.attribute("conditions").as_string(), ",");
        for (const auto& item : conditions) {
            const auto at = item.find_first_of("=<>");
            if (at == std::string::npos) continue;
            const auto bound = NPCTalk::readNumber(item.substr(at + 1));
            if (!bound) continue;
            const Int met = item[at] == '=' ? *bound : item[at] == '<' ? *bound - 1 : *bound + 1;
            Quests::setByName(item.substr(0, at), met);
        }
        auto holds = [&] {
            return std::all_of(conditions.begin(), conditions.end(),
                               [](const auto& item) { return NPCTalk::conditionHolds(item); });
        };
        if (!holds()) return;  // conditions no value meets at once
        ++giving;
        for (const auto& item : consequences)
            if (!item.empty()) NPCTalk::applyConsequence(item);
        for (const auto& location : Quests::GIVE_LOCATION) {
            const std::string level = "LEVEL_" + location;
            if (Quests::get(level) < 0) Quests::setByName(level, Int{0});
        }
        EXPECT_FALSE(holds()) << name << " " << alternative.name() << " gives again at every talk";
    });
    EXPECT_GT(giving, 50);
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
        {"lighthouse/granny", {}, {{"QUEST_TREEVALE", 1}, {"QUEST_LIGHTHOUSE_FOX", 1}}, {"101", "TREEVALE"}},
        {"lighthouse/potionfox",
         {{"QUEST_TREEVALE", 3}, {"LEVEL_101", 1}, {"LEVEL_102", 1}, {"LEVEL_103", 1}},
         {{"QUEST_LIGHTHOUSE_FOX", 2}},
         {}},
        {"lighthouse/granny",
         {{"QUEST_TREEVALE", 3}, {"LEVEL_101", 1}, {"LEVEL_102", 1}, {"LEVEL_103", 1}},
         {},
         {"105"}},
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
        {"treevale/hollow",
         {{"QUEST_TREEVALE", 2}, {"LEVEL_101", 1}, {"LEVEL_102", 1}},
         {{"QUEST_TREEVALE", 3}},
         {}},
        {"treevale/girl",
         {{"QUEST_TREEVALE", 4}, {"QUEST_TREEVALE_GIRL", 1}, {"QUEST_TREEVALE_COLLECT", 2}},
         {{"QUEST_TREEVALE_GIRL", 2}},
         {}},
        {"port/whale", {{"QUEST_PIRATE_WHALE", 3}}, {{"QUEST_PIRATE_WHALE", 4}, {"QUEST_PIRATE_WHALE_HAT", 1}}, {}},
        {"ubertown/oldtoast", {}, {{"QUEST_WASTELAND_OLD_TOAST", 1}, {"QUEST_WASTELAND_PANCAKE", 1}}, {}},
        {"moon/ghost",
         {{"LEVEL_405", 1}},
         {{"QUEST_MOON_COLLECT", 1}, {"QUEST_MOON_COLLECT_CURRENT", 0}, {"QUEST_MOON_COLLECT_TARGET", 3}},
         {"501"}},
        {"port/sandcastle", {{"LEVEL_SANDCASTLE", 0}}, {{"QUEST_PIRATE", 1}, {"LEVEL_SANDCASTLE", 1}}, {"PORT"}},
        {"port/sandcastle",
         {{"QUEST_PIRATE", 6}},
         {{"QUEST_PIRATE", 7}, {"QUEST_PIRATE_COLLECT", 1}, {"QUEST_PIRATE_COLLECT_TARGET", 3}},
         {"202"}},
        {"port/sandcastle",
         {{"QUEST_PIRATE", 7}, {"QUEST_PIRATE_COLLECT", 2}},
         {{"QUEST_PIRATE", 8}},
         {"203"}},
        {"port/bosun", {{"QUEST_PIRATE_BEARD", 2}}, {{"QUEST_PIRATE_BEARD", 3}}, {"204"}},
        {"port/grog", {{"QUEST_PIRATE_LADY", 1}}, {{"QUEST_PIRATE_LADY", 2}}, {"205"}},
        {"port/harbour", {{"QUEST_PIRATE", 8}, {"LEVEL_PORT_BOSS", -1}}, {}, {"PORT_BOSS"}},
        {"crablantis/trench", {{"QUEST_CRABLANTIS_ASSASSINATE", 3}, {"LEVEL_405", -1}}, {}, {"405"}},
        {"ubertown/robothead",
         {{"LEVEL_ROBOTHEAD", 0}, {"LEVEL_PORT_BOSS", 1}},
         {{"QUEST_WASTELAND_MRB", 1}, {"LEVEL_ROBOTHEAD", 1}},
         {"UBERTOWN"}},
        {"ubertown/robothead",
         {{"QUEST_WASTELAND_MRB", 6}, {"CURRENT_RUBIES", 5}},
         {{"QUEST_WASTELAND_MRB", 8}, {"LEVEL_UBER_BOSS", 0}},
         {}},
        // The wastes' sets, each revealed by the Ubertown talk whose piece
        // lies in the set before.
        {"ubertown/dinoescape2", {{"QUEST_WASTELAND_SMALLDINO", 2}}, {{"QUEST_WASTELAND_SMALLDINO", 3}}, {"302"}},
        {"ubertown/youngtoast",
         {{"QUEST_WASTELAND_SMALLDINO", 3}, {"LEVEL_301", 1}},
         {{"QUEST_WASTELAND_YOUNG_TOAST", 1}},
         {}},
        {"ubertown/engineer",
         {{"QUEST_WASTELAND_COLLECT", 2}, {"LEVEL_301", 1}},
         {{"QUEST_WASTELAND_ASSASSINATE", 1}},
         {"303"}},
        {"ubertown/engineer",
         {{"QUEST_WASTELAND_COLLECT", 2}, {"QUEST_WASTELAND_ASSASSINATE", 4}},
         {{"QUEST_WASTELAND_ASSASSINATE", 5}},
         {"304"}},
        {"ubertown/youngtoast",
         {{"QUEST_WASTELAND_SMALLDINO", 3}, {"QUEST_WASTELAND_YOUNG_TOAST", 2}},
         {{"QUEST_WASTELAND_YOUNG_TOAST", 3}},
         {"305"}},
        // Crablantis's sets after the reef, each revealed by the cook once
        // the piece of the set before is done.
        {"crablantis/cook",
         {{"QUEST_CRABLANTIS_COLLECT", 2}},
         {{"QUEST_CRABLANTIS_COOK", 1}, {"QUEST_CRABLANTIS_OLD_CRAB", 1}},
         {"402"}},
        {"crablantis/cook",
         {{"QUEST_CRABLANTIS_COLLECT", 2}, {"QUEST_CRABLANTIS_COOK", 1}, {"QUEST_CRABLANTIS_OLD_CRAB", 1}},
         {{"QUEST_CRABLANTIS_OLD_CRAB", 1}, {"QUEST_CRABLANTIS_ASSASSINATE", 0}},
         {}},
        {"crablantis/cook",
         {{"QUEST_CRABLANTIS_COLLECT", 2}, {"QUEST_CRABLANTIS_COOK", 1}, {"QUEST_CRABLANTIS_OLD_CRAB", 2}},
         {{"QUEST_CRABLANTIS_OLD_CRAB", 3}, {"QUEST_CRABLANTIS_ASSASSINATE", 1}},
         {"403"}},
        {"crablantis/cook",
         {{"QUEST_CRABLANTIS_COLLECT", 2},
          {"QUEST_CRABLANTIS_COOK", 1},
          {"QUEST_CRABLANTIS_OLD_CRAB", 3},
          {"QUEST_CRABLANTIS_ASSASSINATE", 1}},
         {{"QUEST_CRABLANTIS_ASSASSINATE", 1}},
         {}},
        {"crablantis/cook",
         {{"QUEST_CRABLANTIS_COLLECT", 2},
          {"QUEST_CRABLANTIS_COOK", 1},
          {"QUEST_CRABLANTIS_OLD_CRAB", 3},
          {"QUEST_CRABLANTIS_ASSASSINATE", 2}},
         {{"QUEST_CRABLANTIS_ASSASSINATE", 3}},
         {"404"}},
        {"crablantis/cook",
         {{"QUEST_CRABLANTIS_COLLECT", 2},
          {"QUEST_CRABLANTIS_COOK", 1},
          {"QUEST_CRABLANTIS_OLD_CRAB", 3},
          {"QUEST_CRABLANTIS_ASSASSINATE", 3}},
         {{"QUEST_CRABLANTIS_ASSASSINATE", 3}},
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

// The moon's road as a player walks it: the ghost sends the players
// to the crater fields for its coins, and once at rest shows each next set
// when the one before is finished; after the last set it sends them to the
// arena, or to Crablantis's arena first while the moon's is still shut. A
// set is shown once: while it is hidden and not yet earned the ghost only
// repeats itself. The victory talk past the arena's door ends the story once.
TEST_F(QuestFlowTest, TheGhostShowsTheMoonsRoadOneSetAfterAnotherUpToTheLastFight) {
    // The road as it is once every moon set has maps: the arena waits for
    // all five (the talks read the scripts through the same table).
    std::vector<Assets::Entry> entries;
    for (const char* script : {"moon/ghost", "moon/arena", "moon/victory"}) {
        const auto* entry = Assets::find(std::string("scripts/") + script + ".xml");
        ASSERT_NE(entry, nullptr) << script;
        entries.push_back(*entry);
    }
    for (Int set = 1; set <= 5; ++set) {
        const std::string id = "levels/5-" + std::to_string(set) + "/map1.map";
        entries.push_back({id, id, Assets::Kind::Text});
    }
    Assets::setEntries(entries);
    const std::vector<std::pair<std::string, Int>> allFinished = {
        {"LEVEL_501", 1}, {"LEVEL_502", 1}, {"LEVEL_503", 1}, {"LEVEL_504", 1}, {"LEVEL_505", 1}};
    const struct {
        const char* what;
        std::vector<std::pair<std::string, Int>> before;
        const char* alternative;
        std::vector<std::pair<std::string, Int>> after;
        std::vector<std::string> revealed;
    } steps[] = {
        // The moon's road is the game's hardest: the ghost waits for
        // Crablantis's trench to be crossed, and says so.
        {"before Crablantis's end", {{"LEVEL_405", 0}}, "early", {{"QUEST_MOON_COLLECT", 0}}, {}},
        {"first visit", {}, "coins", {{"QUEST_MOON_COLLECT", 1}, {"QUEST_MOON_COLLECT_TARGET", 3}}, {"501"}},
        {"coins still out", {{"QUEST_MOON_COLLECT", 1}, {"LEVEL_501", 1}}, "searching", {{"QUEST_MOON_COLLECT", 1}}, {}},
        {"coins found", {{"QUEST_MOON_COLLECT", 2}, {"LEVEL_501", 1}}, "rest", {{"QUEST_MOON_COLLECT", 3}}, {"502"}},
        {"5-2 not yet finished", {{"QUEST_MOON_COLLECT", 3}, {"LEVEL_501", 1}, {"LEVEL_502", 0}}, "atrest", {}, {}},
        {"5-2 finished",
         {{"QUEST_MOON_COLLECT", 3}, {"LEVEL_501", 1}, {"LEVEL_502", 1}},
         "cliffs",
         {{"LEVEL_503", -1}},
         {"503"}},
        {"5-3 shown, not finished", {{"QUEST_MOON_COLLECT", 3}, {"LEVEL_502", 1}, {"LEVEL_503", 0}}, "atrest", {}, {}},
        {"5-3 finished", {{"QUEST_MOON_COLLECT", 3}, {"LEVEL_503", 1}}, "ridge", {}, {"504"}},
        {"5-4 finished", {{"QUEST_MOON_COLLECT", 3}, {"LEVEL_504", 1}}, "lastroad", {}, {"505"}},
        {"the road done, the arena shown", {{"QUEST_MOON_COLLECT", 3}, {"LEVEL_MOON_ARENA", 0}}, "arena", {}, {}},
        {"the road done, Crablantis's arena not won",
         {{"QUEST_MOON_COLLECT", 3}, {"LEVEL_MOON_ARENA", -1}},
         "arenashut",
         {},
         {}},
        {"the last fight won", {{"QUEST_MOON_COLLECT", 3}, {"LEVEL_MOON_ARENA", 1}}, "atrest", {}, {}},
    };
    for (const auto& step : steps) {
        newGame();
        Quests::LEVEL_405 = 1;  // Crablantis's last set, behind the players
        // The road's end needs every set behind it; the earlier steps say
        // which sets they have.
        if (std::string(step.alternative).rfind("arena", 0) == 0 || std::string(step.what) == "the last fight won")
            for (const auto& [name, value] : allFinished) Quests::setByName(name, value);
        for (const auto& [name, value] : step.before) Quests::setByName(name, value);
        EXPECT_EQ(talk("moon/ghost").alternative, step.alternative) << step.what;
        for (const auto& [name, value] : step.after) EXPECT_EQ(Quests::get(name), value) << step.what << " " << name;
        EXPECT_EQ(Quests::GIVE_LOCATION, step.revealed) << step.what;
    }

    // The arena town's sign while a moon set is still to play, and the
    // victory talk: once, with the banner, then a short line.
    newGame();
    Quests::LEVEL_501 = Quests::LEVEL_502 = Quests::LEVEL_503 = Quests::LEVEL_504 = Quests::LEVEL_505 = 1;
    EXPECT_EQ(Quests::moonSetsLeft(), 0);
    EXPECT_EQ(talk("moon/arena").alternative, "") << "no sign once the road is walked";
    Quests::LEVEL_MOON_ARENA = 0;
    const Said won = talk("moon/victory");
    EXPECT_EQ(won.alternative, "end");
    EXPECT_EQ(won.callBack, "endCampaign");
    EXPECT_EQ(Quests::LEVEL_MOON_ARENA, 1) << "the arena marked finished on the moon map";
    EXPECT_EQ(talk("moon/victory").alternative, "again");

    // A moon set still to play: the arena town's sign says why the circle
    // is not there.
    Quests::LEVEL_505 = 0;
    EXPECT_EQ(Quests::moonSetsLeft(), 1);
    EXPECT_EQ(talk("moon/arena").alternative, "barred");
    Assets::init();

    // Home at the lighthouse: the granny whose son the villain carried off
    // sends the players after him until the last fight brings him home.
    newGame();
    Quests::QUEST_TREEVALE = 4;
    EXPECT_EQ(talk("lighthouse/granny").alternative, "rubies");
    Quests::LEVEL_MOON_ARENA = 1;
    EXPECT_EQ(talk("lighthouse/granny").alternative, "home") << "her son is home after the moon's arena";
}

// Once the beast has fallen the whales surface, and Ubertown tells of them:
// the engineer and the young toast, their own business done, send the
// players to a whale for Crablantis, until its trench is crossed.
TEST_F(QuestFlowTest, UbertownSendsThePlayersToTheWhalesOnceTheBeastHasFallen) {
    const struct {
        const char* script;
        std::vector<std::pair<std::string, Int>> done;
    } talkers[] = {{"ubertown/engineer", {{"QUEST_WASTELAND_COLLECT", 2}, {"QUEST_WASTELAND_ASSASSINATE", 5}}},
                   {"ubertown/youngtoast", {{"QUEST_WASTELAND_SMALLDINO", 3}, {"QUEST_WASTELAND_YOUNG_TOAST", 3}}}};
    for (const auto& talker : talkers) {
        const struct {
            Int beast, trench;
            bool whales;
        } cases[] = {{-1, -1, false}, {0, -1, false}, {1, -1, true}, {1, 0, true}, {1, 1, false}};
        for (const auto& c : cases) {
            newGame();
            for (const auto& [name, value] : talker.done) Quests::setByName(name, value);
            Quests::LEVEL_UBER_BOSS = c.beast;
            Quests::LEVEL_405 = c.trench;
            EXPECT_EQ(talk(talker.script).alternative == "whales", c.whales)
                << talker.script << " beast " << c.beast << " trench " << c.trench;
            EXPECT_TRUE(Quests::GIVE_LOCATION.empty()) << talker.script;
        }
    }
}

// The rubies the story asks are found before they are asked, on the road the
// shipped level sets make: the old tree's box, empty until then, after the
// forest's sets and the granny's note; the ride at the robot head after those
// of the pirate coast and the wastes. Where those sets are not all made yet,
// the villain's stash makes up the rest.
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

    // The forest and its Treevale talks, the granny's note, then the tree's
    // box: the forest's own rubies fill it.
    Quests::QUEST_TREEVALE = 1;
    talk("treevale/mailman", readRansomNote);
    finishSets({1});
    EXPECT_EQ(talk("lighthouse/granny", readRansomNote).alternative, "note");
    EXPECT_EQ(Quests::QUEST_TREEVALE, 4);
    EXPECT_EQ(Quests::QUEST_TREEVALE_RUBY_BOX, 0);
    EXPECT_GE(Quests::CURRENT_RUBIES, ASKED) << "the forest gave " << rubiesByArea[1];
    Quests::CURRENT_RUBIES = std::max<Int>(0, Quests::CURRENT_RUBIES - ASKED);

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

// The shipped assets with only the script of the robot head and a first
// map for each set given: the sets not given have no maps.
void shipOnly(const std::vector<std::pair<Int, Int>>& sets) {
    Assets::init();
    ASSERT_TRUE(Assets::find("scripts/ubertown/robothead.xml"));
    // A copy: the table it lies in is replaced below.
    const Assets::Entry script = *Assets::find("scripts/ubertown/robothead.xml");
    std::vector<Assets::Entry> entries = {script};
    for (const auto& [area, set] : sets) {
        const std::string id = "levels/" + std::to_string(area) + "-" + std::to_string(set) + "/map1.map";
        entries.push_back({id, script.path, Assets::Kind::Text});
    }
    Assets::setEntries(entries);
}

// While a level set between 2-1 and 3-5 is missing (here 3-5), the villain
// at the robot head tops the player's rubies up to the five the ride costs:
// the rubies missing, once. Rubies spent after that (the old tree's box, had
// it still wanted some) are not made up again.
TEST_F(QuestFlowTest, TheVillainsStashGivesTheRubiesMissingForTheRideOnce) {
    shipOnly({{2, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 2}, {3, 3}, {3, 4}});
    newGame();
    Quests::QUEST_WASTELAND_MRB = 2;
    Quests::LEVEL_201 = Quests::LEVEL_301 = 1;
    Quests::CURRENT_RUBIES = 2;
    auto no = [](const std::string& callBack) {
        if (callBack == "giveMrBRubies") Quests::QUEST_WASTELAND_MRB = 7;
    };
    EXPECT_EQ(talk("ubertown/robothead", no).alternative, "stash");
    EXPECT_EQ(Quests::CURRENT_RUBIES, 5);
    EXPECT_EQ(Quests::QUEST_WASTELAND_MRB_STASH, 1);
    EXPECT_EQ(talk("ubertown/robothead", no).alternative, "fuel");
    EXPECT_EQ(talk("ubertown/robothead", no).alternative, "refuse");
    EXPECT_EQ(Quests::QUEST_WASTELAND_MRB, 2);

    Quests::CURRENT_RUBIES = 1;
    EXPECT_EQ(talk("ubertown/robothead", no).alternative, "fuel") << "the stash is given once";
    EXPECT_EQ(Quests::CURRENT_RUBIES, 1);
    Assets::init();
}

// The stash stands in for the sets between 2-1 and 3-5 only while one of
// them has no maps: once every one is shipped, their rubies pay the ride and
// the villain gives none of his own.
TEST_F(QuestFlowTest, TheVillainsStashGoesOnceTheSetsItStandsInForAreShipped) {
    auto no = [](const std::string& callBack) {
        if (callBack == "giveMrBRubies") Quests::QUEST_WASTELAND_MRB = 7;
    };
    const struct {
        std::vector<std::pair<Int, Int>> shipped;
        const char* said;
    } cases[] = {
        {{{2, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 2}, {3, 3}, {3, 4}}, "stash"},
        {{{2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}, "stash"},
        {{{2, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}, "fuel"},
    };
    for (const auto& c : cases) {
        shipOnly(c.shipped);
        newGame();
        Quests::QUEST_WASTELAND_MRB = 2;
        Quests::LEVEL_201 = Quests::LEVEL_301 = 1;
        Quests::CURRENT_RUBIES = 2;
        EXPECT_EQ(talk("ubertown/robothead", no).alternative, c.said) << c.shipped.size() << " sets shipped";
        EXPECT_EQ(Quests::CURRENT_RUBIES, std::string(c.said) == "stash" ? 5 : 2);
    }
    Assets::init();
}

}  // namespace

namespace {

// The coins a player surely finds in a forest level set played once: every
// coin placed on its maps (hidden ones a trigger shows included) and two a
// chest (its least: three pickups of at least one coin each, one of which may
// be a quest item instead). Critters and foes that drop coins are not
// counted.
Int coinsFoundIn(Int set) {
    Int coins = 0;
    for (Int map = 1;; ++map) {
        shipped::Level level;
        if (!shipped::read({1, set, map}, level)) break;
        for (const auto& o : level.objects) {
            if (o.type == Sprites::COIN) coins += 1;
            if (o.type == Sprites::CHEST) coins += 2;
        }
    }
    return coins;
}

}  // namespace

// What the story expects a player to buy in Treevale's shop is paid with the
// coins found in the forest's level sets played once, before the purchase:
// a small potion after Green Acre, a bomb beside it after the Forest Road
// (before the arena), a large potion before the old tree. Each purchase is
// checked once the sets before it are all shipped.
TEST_F(QuestFlowTest, TheCoinsTheStoryAsksAreFoundBeforeTheyAreAsked) {
    const auto shippedSets = shipped::levelSetsOnTheMaps();
    const Int potion = InventoryItem(Inventory::ITEM_POTION_HEALTH_SMALL).cost;
    const Int bomb = InventoryItem(Inventory::ITEM_BOMB_NORMAL).cost;
    const Int largePotion = InventoryItem(Inventory::ITEM_POTION_HEALTH_LARGE).cost;
    const struct {
        const char* purchase;
        Int afterSet;
        Int spent;  // everything bought so far
    } purchases[] = {
        {"a small potion after 1-1", 1, potion},
        {"a bomb after 1-2", 2, potion + bomb},
        {"a large potion after 1-5", 5, potion + bomb + largePotion},
    };
    int checked = 0;
    for (const auto& p : purchases) {
        Int found = 0;
        bool allShipped = true;
        for (Int set = 1; set <= p.afterSet; ++set) {
            allShipped = allShipped && shippedSets.count({1, set}) > 0;
            found += coinsFoundIn(set);
        }
        if (!allShipped) continue;
        ++checked;
        EXPECT_GE(found, p.spent) << p.purchase << ": " << found << " coins found for " << p.spent << " spent";
    }
    EXPECT_GE(checked, 1) << "Green Acre is shipped";
}
