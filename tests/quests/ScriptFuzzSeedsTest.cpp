// Every seed of the dialogue script fuzz corpus, read once through the fuzz
// target's own body: any text must be read, chosen from and ended without a
// fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#define SCRIPT_FUZZ_NO_ENTRY
#include "../../fuzz/ScriptFuzz.cpp"
#include "quests/Quests.h"

TEST(ScriptFuzzSeedsTest, EverySeedIsReadChosenFromAndEnded) {
    std::filesystem::path folder = std::filesystem::path(LANTERN_TEST_DATA) / "fuzz" / "script";
    const std::string before = Quests::saveLine();
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NO_THROW(scriptfuzz::exercise(text.str())) << entry.path();
        seeds++;
    }
    EXPECT_GE(seeds, 5);
    Quests::loadLine(before);
    Quests::GIVE_LOCATION.clear();
}
