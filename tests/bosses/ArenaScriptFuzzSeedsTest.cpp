// Every seed of the arena script fuzz corpus, read once through the fuzz
// target's own body: any text must be read and stepped through without a
// fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#define ARENA_SCRIPT_FUZZ_NO_ENTRY
#include "../../fuzz/ArenaScriptFuzz.cpp"
#include "app/Game.h"

TEST(ArenaScriptFuzzSeedsTest, EverySeedIsReadAndSteppedThrough) {
    std::filesystem::path folder = std::filesystem::path(LANTERN_TEST_DATA) / "fuzz" / "arena";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NO_THROW(arenascriptfuzz::exercise(text.str())) << entry.path();
        seeds++;
    }
    EXPECT_GE(seeds, 5);
    Game::sleep = 0;
    Game::letterBoxTimer = 0;
}
