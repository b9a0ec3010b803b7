// The story's next step, which the world maps mark with their pointers: at
// each step of the story one or two places, never a place whose business is
// done, and the whale to ride when the step lies on another world map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "quests/Quests.h"
#include "support/StoryValues.h"
#include "worldmap/StoryCompass.h"

namespace {

using namespace story_values;

// The quest values are static and outlive a test, so the fixture takes a copy of the whole table,
// starts each test at a new game and puts the old values back afterwards. A test then only sets
// the values that differ from a new game.
class StoryCompassTest : public ::testing::Test {
protected:
    // Each quest name with the value it had before the test; the optional keeps a name without a
    // value apart from one whose value is zero.
    std::vector<std::pair<std::string, std::optional<Quests::Value>>> table;

    void SetUp() override {
        for (const auto& name : Quests::names()) table.emplace_back(name, Quests::getByName(name));
        // Comes after the loop: a new game started first would be what the table records, and
        // TearDown would then restore that instead of the values found.
        newGame();
    }
    // GoogleTest runs this after a failed ASSERT too, so a save that cannot be opened does not
    // leave its test's values to the next one.
    void TearDown() override {
        for (const auto& [name, value] : table) Quests::setByName(name, value);
    }

    // The namespace is spelled out because the member hides the function of the same name; an
    // unqualified call here would call itself without end. The same holds for set below.
    static void newGame() { story_values::newGame(); }
    static void set(const Values& values) { story_values::set(values); }
};


// At each step of the story the places the map marks, on the map they lie
// on: the talk that moves the story on, the set it opened, and where either
// may come first, both; never a place whose business is done.
TEST_F(StoryCompassTest, EachStepOfTheStoryNamesItsNextPlaces) {
    // The milestones add up: each holds all the sets before it, so moon carries forest, coast,
    // wastes and crablantis as well. A change to one of the DONE sets therefore reaches every
    // later row built on it.
    const Values forest = FOREST_DONE;
    const Values coast = forest + COAST_DONE;
    const Values wastes = coast + WASTES_DONE;
    const Values crablantis = wastes + CRABLANTIS_DONE;
    const Values moon = crablantis + MOON_DONE;
    // Neighbouring rows often differ in a single value, which shows what turns the step. With
    // LEVEL_102 at 1 and no farmer's errand the map points to treevale; with QUEST_TREEVALE_FARMER
    // at 1 as well it points back to 102, so a crossed level is not done while its errand is open.
    const struct {
        const char* what;
        Values values;
        // Names waiting in Quests::GIVE_LOCATION, in the upper case of the quest keys, while the
        // expected places are in lower case: PORT queued gives port. A queued place counts as a
        // next place although the row gives it no LEVEL value, as with 102 once the forest road is
        // shown.
        std::vector<std::string> queued;
        // The world map the step lies on: 900, 934 or 935, or 0 with no places when the story is
        // over. On top of moon, QUEST_ARENAS at 2 gives 900, at 4 gives 934, and at 5 gives 935
        // until LEVEL_MOON_ARENA is 1, which gives 0.
        Int map;
        // Compared as a vector, so the order counts: sandcastle before port, not the other way
        // round.
        std::vector<std::string> places;
    } steps[] = {
        {"a new game", {}, {}, 900, {"lighthouse"}},
        {"the granny has spoken", {{"QUEST_TREEVALE", 1}}, {"101", "TREEVALE"}, 900, {"101", "treevale"}},
        {"welcomed in Treevale", {{"QUEST_TREEVALE", 2}, {"LEVEL_101", 0}}, {}, 900, {"101"}},
        {"Green Acre crossed", {{"QUEST_TREEVALE", 2}, {"LEVEL_101", 1}}, {}, 900, {"treevale"}},
        {"the forest road shown",
         {{"QUEST_TREEVALE", 2}, {"LEVEL_101", 1}, {"QUEST_TREEVALE_FARMER", 1}},
         {"102"},
         900,
         {"102"}},
        {"the road crossed without the farmer's errand",
         {{"QUEST_TREEVALE", 2}, {"LEVEL_101", 1}, {"LEVEL_102", 1}},
         {},
         900,
         {"treevale"}},
        {"the farmer asked after, his pig still out",
         {{"QUEST_TREEVALE", 2}, {"LEVEL_101", 1}, {"LEVEL_102", 1}, {"QUEST_TREEVALE_FARMER", 1}},
         {},
         900,
         {"102"}},
        {"the forest's first three sets done",
         {{"QUEST_TREEVALE", 3}, {"LEVEL_101", 1}, {"LEVEL_102", 1}, {"LEVEL_103", 1}},
         {},
         900,
         {"lighthouse", "treevale"}},
        {"the note read, the berries asked",
         {{"QUEST_TREEVALE", 4}, {"LEVEL_101", 1}, {"LEVEL_102", 1}, {"LEVEL_103", 1}, {"LEVEL_104", 0}},
         {"TREEVALE_BOSS", "105"},
         900,
         {"104", "105"}},
        {"the old tree to fell",
         {{"QUEST_TREEVALE", 4}, {"LEVEL_101", 1}, {"LEVEL_102", 1}, {"LEVEL_103", 1}, {"LEVEL_104", 1},
          {"LEVEL_105", 1}, {"LEVEL_TREEVALE_BOSS", 0}},
         {},
         900,
         {"treevale_boss"}},
        {"the tree felled, the escape left", forest + Values{{"QUEST_PIRATE_ESCAPE", 0}}, {}, 900, {"treevale_boss"}},
        {"the escape ended at the sand castle", forest + Values{{"LEVEL_SANDCASTLE", 0}}, {}, 900, {"sandcastle"}},
        {"the port shown", forest + Values{{"QUEST_PIRATE", 1}, {"LEVEL_SANDCASTLE", 1}}, {"PORT"}, 900, {"port"}},
        {"the dad rescued", forest + Values{{"QUEST_PIRATE", 6}, {"LEVEL_201", 1}}, {}, 900, {"sandcastle", "port"}},
        {"the parrot found", forest + Values{{"QUEST_PIRATE", 8}, {"QUEST_PIRATE_BEARD", 2}}, {}, 900, {"port"}},
        {"the old harbour shown",
         forest + Values{{"QUEST_PIRATE", 8}, {"QUEST_PIRATE_BEARD", 3}, {"QUEST_PIRATE_LADY", 2}, {"LEVEL_205", 1}},
         {"PORT_BOSS"},
         900,
         {"port_boss"}},
        {"the harbour boss beaten", coast, {}, 900, {"robothead"}},
        {"the capacitor wanted", coast + Values{{"QUEST_WASTELAND_MRB", 1}}, {"UBERTOWN"}, 900, {"ubertown"}},
        {"the fireworks wanted",
         coast + Values{{"QUEST_WASTELAND_MRB", 2}, {"QUEST_WASTELAND_SMALLDINO", 1}, {"LEVEL_301", 0}},
         {},
         900,
         {"301"}},
        {"the mainframe's guard marked",
         coast + Values{{"QUEST_WASTELAND_MRB", 2}, {"QUEST_WASTELAND_SMALLDINO", 3}, {"QUEST_WASTELAND_COLLECT", 2},
                        {"QUEST_WASTELAND_ASSASSINATE", 1}, {"LEVEL_301", 1}, {"LEVEL_302", 1}},
         {"303"},
         900,
         {"303"}},
        {"five rubies for the ride",
         wastes + Values{{"QUEST_WASTELAND_MRB", 2}, {"LEVEL_UBER_BOSS", -1}},
         {},
         900,
         {"robothead"}},
        {"the beast beaten", wastes, {}, 934, {"crablantis"}},
        {"sent to the giant shellfish, the reef running",
         wastes + Values{{"QUEST_CRABLANTIS", 1}, {"QUEST_CRABLANTIS_COLLECT", 1}, {"LEVEL_401", 0}},
         {},
         934,
         {"crablantis_stoney_head", "401"}},
        {"the savings crab to walk to the bank",
         wastes + Values{{"QUEST_CRABLANTIS", 5}, {"QUEST_CRABLANTIS_ESCORT", 1}, {"QUEST_CRABLANTIS_COLLECT", 1},
                         {"LEVEL_401", 0}},
         {},
         934,
         {"crablantis", "401"}},
        {"the savings safe, the reef running",
         wastes + Values{{"QUEST_CRABLANTIS", 5}, {"QUEST_CRABLANTIS_ESCORT", 3}, {"QUEST_CRABLANTIS_COLLECT", 1},
                         {"LEVEL_401", 0}},
         {},
         934,
         {"401"}},
        {"the cook's feast cooked",
         wastes + Values{{"QUEST_CRABLANTIS_COLLECT", 2}, {"QUEST_CRABLANTIS_COOK", 1},
                         {"QUEST_CRABLANTIS_OLD_CRAB", 1}, {"LEVEL_401", 1}},
         {"402"},
         934,
         {"402"}},
        {"the trench shown",
         wastes + Values{{"QUEST_CRABLANTIS_COLLECT", 2}, {"QUEST_CRABLANTIS_COOK", 1},
                         {"QUEST_CRABLANTIS_OLD_CRAB", 3}, {"QUEST_CRABLANTIS_ASSASSINATE", 3}, {"LEVEL_401", 1},
                         {"LEVEL_402", 1}, {"LEVEL_403", 1}, {"LEVEL_404", 1}},
         {"405"},
         934,
         {"405"}},
        {"Crablantis's trench crossed", crablantis, {}, 935, {"ghosttown"}},
        {"the coins sought", crablantis + Values{{"QUEST_MOON_COLLECT", 1}, {"LEVEL_501", 0}}, {}, 935, {"501"}},
        {"5-3 finished, the ridge not yet shown",
         crablantis + Values{{"QUEST_MOON_COLLECT", 3}, {"LEVEL_501", 1}, {"LEVEL_502", 1}, {"LEVEL_503", 1}},
         {},
         935,
         {"ghosttown"}},
        {"the moon's road walked, no arena won yet", moon + Values{{"QUEST_ARENAS", 1}}, {}, 900, {"treevale"}},
        {"the port's arena to win", moon + Values{{"QUEST_ARENAS", 2}}, {}, 900, {"port_arena"}},
        {"Crablantis's arena to win", moon + Values{{"QUEST_ARENAS", 4}}, {}, 934, {"crablantis_arena"}},
        {"the last fight", moon + Values{{"QUEST_ARENAS", 5}, {"LEVEL_MOON_ARENA", 0}}, {}, 935, {"moon_arena"}},
        {"the story's end", moon + Values{{"QUEST_ARENAS", 5}, {"LEVEL_MOON_ARENA", 1}}, {}, 0, {}},
    };
    for (const auto& step : steps) {
        // Clears what the row before has set; a row lists only its own values, and leftovers would
        // move its step on.
        newGame();
        set(step.values);
        // Assigned for every row, the empty ones too, so no queued place is carried over from the
        // row before.
        Quests::GIVE_LOCATION = step.queued;
        const StoryCompass::Step next = StoryCompass::next();
        EXPECT_EQ(next.map, step.map) << step.what;
        EXPECT_EQ(next.places, step.places) << step.what;
        // The comparison above would accept a row that itself expects three places; this holds the
        // table to the limit of two as well.
        EXPECT_LE(next.places.size(), 2u) << step.what;
    }
}

// The map marks the next places only on the map they lie on; a map the
// story has left (or not reached) marks its whale instead, and once the
// story has ended nothing calls.
TEST_F(StoryCompassTest, AStepOnAnotherMapMarksTheWhaleThere) {
    set(FOREST_DONE + COAST_DONE + WASTES_DONE);
    EXPECT_TRUE(StoryCompass::marks("crablantis", 934));
    // The right place on the wrong map: the name alone is not enough for a mark.
    EXPECT_FALSE(StoryCompass::marks("crablantis", 900));
    EXPECT_FALSE(StoryCompass::marks("ubertown", 900)) << "its business is done";
    EXPECT_FALSE(StoryCompass::marksWhale(934));
    EXPECT_TRUE(StoryCompass::marksWhale(900));
    EXPECT_TRUE(StoryCompass::marksWhale(935)) << "the moon waits for Crablantis's end";

    set(CRABLANTIS_DONE + MOON_DONE + Values{{"QUEST_ARENAS", 5}, {"LEVEL_MOON_ARENA", 1}});
    // The step's map is now 0, which differs from all three maps, so a check for a different map
    // alone would mark every whale. The ended story has to be told apart.
    for (const Int map : {900, 934, 935}) EXPECT_FALSE(StoryCompass::marksWhale(map)) << map;
}

// The kept saves of the campaign chain, as the game wrote them at the ends
// of its areas: what the maps point to when a player continues each.
TEST_F(StoryCompassTest, TheChainsKeptSavesPointOn) {
    const std::filesystem::path kept = std::filesystem::path(LANTERN_TEST_DATA) / ".." / "playthrough" / "campaign";
    // The expected steps match rows of the table in the first test: harbour-boss that of the
    // beaten harbour boss, the-trench that of the crossed trench. Here the values come through the
    // loader instead of being set by hand.
    const struct {
        const char* save;
        Int map;
        std::vector<std::string> places;
    } saves[] = {
        {"old-tree", 900, {"treevale_boss"}},     // the felled tree leads into the escape
        {"harbour-boss", 900, {"robothead"}},     // where the guide runs
        {"wastelands-boss", 934, {"crablantis"}},  // by whale, from the main map
        {"the-trench", 935, {"ghosttown"}},       // Crablantis ended: the moon's ghost
    };
    for (const auto& save : saves) {
        std::ifstream in(kept / (std::string(save.save) + ".save"), std::ios::binary);
        // Stops the test at a missing file, which would otherwise be loaded as an empty line and
        // fail later with a misleading step.
        ASSERT_TRUE(in) << save.save;
        std::ostringstream line;
        line << in.rdbuf();
        // Loading starts from a new game, so a value that a save does not hold cannot come from
        // the save before it.
        newGame();
        Quests::loadLine(line.str());
        const StoryCompass::Step next = StoryCompass::next();
        EXPECT_EQ(next.map, save.map) << save.save;
        EXPECT_EQ(next.places, save.places) << save.save;
    }
}

}  // namespace
