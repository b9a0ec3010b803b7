#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "items/PlayerProfile.h"
#include "levelcheck/LevelCatalog.h"
#include "levelcheck/LevelView.h"
#include "levelcheck/RunnerNotes.h"
#include "world/Map.h"

namespace {

const std::string SOURCE_ROOT = std::string(LANTERN_TEST_DATA) + "/../..";

// The suites that have play-through cases: the cases and the campaign
// chain's links.
std::set<std::string> playThroughSuites() {
    std::ifstream in(SOURCE_ROOT + "/tests/playthrough/CMakeLists.txt");
    std::set<std::string> suites;
    for (std::string line; std::getline(in, line);) {
        for (const std::string call : {"lantern_play_case(", "lantern_campaign_link("}) {
            if (line.rfind(call, 0) != 0) continue;
            const auto dot = line.find('.');
            if (dot != std::string::npos) suites.insert(line.substr(call.size(), dot - call.size()));
        }
    }
    return suites;
}

// Every side-view map the game ships is checked, or left to a play-through
// case that exists, or named as not checked with the reason; towns and world
// maps are no side views.
TEST(LevelCatalogTest, EveryShippedMapIsCheckedOrLeftToACaseThatExists) {
    const auto entries = LevelCatalog::shipped(SOURCE_ROOT + "/assets/levels");
    const auto suites = playThroughSuites();
    ASSERT_FALSE(suites.empty());
    std::set<std::string> folders;
    for (const auto& entry : entries) {
        folders.insert(entry.name.substr(0, entry.name.find('/')));
        switch (entry.handling) {
            case LevelCatalog::Handling::CHECKED: break;
            case LevelCatalog::Handling::PLAY_THROUGH:
                EXPECT_TRUE(suites.count(entry.why)) << entry.name << " is left to " << entry.why << ", no case of the suite";
                break;
            case LevelCatalog::Handling::NOT_CHECKED: EXPECT_FALSE(entry.why.empty()) << entry.name; break;
        }
    }
    EXPECT_FALSE(folders.count("Towns"));
    EXPECT_FALSE(folders.count("WorldMap"));
    for (const char* folder : {"Tutorial", "Bosses", "Arenas"}) EXPECT_TRUE(folders.count(folder)) << folder;
}

// The scripted places the play-through cases play are left to those cases
// by name, not listed as played by none.
TEST(LevelCatalogTest, TheScriptedPlacesNameTheCasesThatPlayThem) {
    const struct {
        const char* map;
        const char* suite;
    } places[] = {
        {"Tutorial/tutorial", "TutorialRoad"},
        {"Bosses/treevale", "CampaignForest"},
        {"Bosses/pirateescape", "CampaignCoast"},
        {"Bosses/pirate", "HarbourBossRoad"},
        {"Bosses/wastelands", "WastelandsRoad"},
    };
    const auto entries = LevelCatalog::shipped(SOURCE_ROOT + "/assets/levels");
    for (const auto& place : places) {
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == place.map; });
        ASSERT_NE(entry, entries.end()) << place.map;
        EXPECT_EQ(entry->handling, LevelCatalog::Handling::PLAY_THROUGH) << place.map << ": " << entry->why;
        EXPECT_EQ(entry->why, place.suite) << place.map;
    }
}

// A level set is a folder "area-set" of one digit each (1 to 9) holding
// map1 to map5; any other file there is named as not checked, and a folder
// that only looks like a set is a fixed place.
TEST(LevelCatalogTest, ASetsFolderAndMapNumberAreReadFromTheirNames) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(testing::TempDir()) / "lantern-level-catalog";
    fs::remove_all(root);
    const struct {
        const char* file;
        Int area, set, map;
        LevelCatalog::Handling handling;
    } cases[] = {
        {"2-3/map4", 2, 3, 4, LevelCatalog::Handling::CHECKED},
        {"9-9/map1", 9, 9, 1, LevelCatalog::Handling::CHECKED},
        {"2-3/map6", 2, 3, 0, LevelCatalog::Handling::NOT_CHECKED},
        {"2-3/map", 2, 3, 0, LevelCatalog::Handling::NOT_CHECKED},
        {"2-3/map12", 2, 3, 0, LevelCatalog::Handling::NOT_CHECKED},
        {"2-3/testingmap", 2, 3, 0, LevelCatalog::Handling::NOT_CHECKED},
        {"0-1/map1", 0, 0, 0, LevelCatalog::Handling::CHECKED},
        {"1-0/map1", 0, 0, 0, LevelCatalog::Handling::CHECKED},
        {"12-1/map1", 0, 0, 0, LevelCatalog::Handling::CHECKED},
        {"1_2/map1", 0, 0, 0, LevelCatalog::Handling::CHECKED},
    };
    for (const auto& c : cases) {
        const fs::path path = root / (std::string(c.file) + ".level");
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "// a map\n";
    }
    const auto entries = LevelCatalog::shipped(root.string());
    fs::remove_all(root);
    ASSERT_EQ(entries.size(), std::size(cases));
    for (const auto& c : cases) {
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == c.file; });
        ASSERT_NE(entry, entries.end()) << c.file;
        EXPECT_EQ(entry->area, c.area) << c.file;
        EXPECT_EQ(entry->set, c.set) << c.file;
        EXPECT_EQ(entry->map, c.map) << c.file;
        EXPECT_EQ(entry->handling, c.handling) << c.file;
    }
}

// A map's header says in words which player the map is built for
// ("Player level 10 assumed (six level-ups to the sword, the others to
// health: 17 health)"); the runner plays it as its `// runner: player` line
// says. The two tell the same player.
TEST(LevelCatalogTest, EveryHeaderNamesThePlayerItsRunnerLinePlays) {
    const std::vector<std::string> words = {"no",    "one",   "two",    "three",  "four",    "five",   "six",
                                            "seven", "eight", "nine",   "ten",    "eleven",  "twelve", "thirteen"};
    auto number = [&](const std::string& word) {
        const auto it = std::find(words.begin(), words.end(), word);
        return it == words.end() ? -1 : static_cast<Int>(it - words.begin());
    };
    const std::regex level("[Pp]layer level ([0-9]+) assumed");
    const std::regex sword("([a-z]+) level-ups? (given )?to the sword");
    const std::regex health("([a-z]+) to health");
    const std::regex total("([0-9]+) health\\b");
    int headers = 0;
    for (const auto& entry : LevelCatalog::shipped(SOURCE_ROOT + "/assets/levels")) {
        const std::string source = LevelCatalog::readFile(entry.path);
        // The header: the comment lines before the first other line, as one
        // text.
        std::string header;
        std::istringstream lines(source);
        for (std::string line; std::getline(lines, line) && line.rfind("//", 0) == 0;) {
            if (line.rfind("// runner:", 0) != 0) header += line.substr(2);
        }
        std::smatch said;
        if (!std::regex_search(header, said, level)) continue;
        ++headers;
        std::string error;
        const RunnerNotes notes = RunnerNotes::read(source, error);
        ASSERT_EQ(error, "") << entry.name;
        EXPECT_EQ(std::stoi(said[1]), notes.playerLevel()) << entry.name << ": " << notes.describePlayer();
        const std::string rest = said.suffix();
        const std::string within = rest.substr(0, rest.find(')'));
        if (std::regex_search(within, said, sword)) {
            EXPECT_EQ(number(said[1]), notes.swordLevel) << entry.name << ": " << notes.describePlayer();
        }
        if (std::regex_search(within, said, health) && said[1] != "others") {
            EXPECT_EQ(number(said[1]), notes.healthLevel) << entry.name << ": " << notes.describePlayer();
        }
        if (std::regex_search(within, said, total)) {
            PlayerProfile profile;
            profile.level_life = notes.healthLevel;
            profile.respawn();
            EXPECT_EQ(std::stoi(said[1]), profile.totalHp) << entry.name << ": " << notes.describePlayer();
        }
    }
    EXPECT_GT(headers, 50) << "the headers that name their player";
}

// No pool runs down to a map's bottom row: the player dies once below the
// screen's lowest edge, so a swimmer who sank to such a pool's bed left the
// map and died with health left and nothing in sight.
TEST(LevelCatalogTest, EveryPoolHasABedAboveTheMapsBottom) {
    int maps = 0;
    for (const auto& entry : LevelCatalog::shipped(SOURCE_ROOT + "/assets/levels")) {
        if (entry.handling != LevelCatalog::Handling::CHECKED) continue;
        std::string error;
        const auto view = LevelView::read(entry.name, LevelCatalog::readFile(entry.path), error);
        ASSERT_TRUE(view) << entry.name << ": " << error;
        view->install();
        ++maps;
        for (Int c = 0; c < view->columns; ++c)
            EXPECT_FALSE(Map::waterTile(c, view->rows - 1))
                << entry.name << ": water at column " << c << " of the bottom row";
    }
    EXPECT_GT(maps, 100);
}

}  // namespace
