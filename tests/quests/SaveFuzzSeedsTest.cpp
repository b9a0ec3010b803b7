// Every seed of the save fuzz corpus, read once through the fuzz target's own
// body: any text must load and save again without a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#define SAVE_FUZZ_NO_ENTRY
#include "../../fuzz/SaveFuzz.cpp"
#include "app/Main.h"
#include "worldmap/MapPlayer.h"

TEST(SaveFuzzSeedsTest, EverySeedLoadsAndSavesAgain) {
    std::filesystem::path folder = std::filesystem::path(LANTERN_TEST_DATA) / "fuzz" / "save";
    const std::string before = Quests::saveLine();
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NO_THROW(savefuzz::exercise(text.str())) << entry.path();
        EXPECT_EQ(Quests::CURRENT_SAVE, "0") << entry.path();
        seeds++;
    }
    EXPECT_GE(seeds, 5);
    Quests::loadLine(before);
}
