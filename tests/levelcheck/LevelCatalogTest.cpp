#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "levelcheck/LevelCatalog.h"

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

}  // namespace
