// Every seed of the level text fuzz target, the shipped levels first, run
// once through the target's own body: each reads and comes back in the same
// form, or is refused, without an exception escaping.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#define LEVEL_TEXT_FUZZ_NO_ENTRY
#include "../../fuzz/LevelTextFuzz.cpp"

TEST(LevelTextFuzzSeedsTest, EverySeedRoundTripsOrIsRefused) {
    namespace fs = std::filesystem;
    int seeds = 0;
    const fs::path folders[] = {fs::path(LANTERN_BUILD_ASSETS) / "levels",
                                fs::path(LANTERN_TEST_DATA) / "fuzz" / "level",
                                fs::path(LANTERN_TEST_DATA) / "fuzz" / "leveltext"};
    for (const auto& folder : folders) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            bool consistent = false;
            EXPECT_NO_THROW(consistent = leveltextfuzz::exercise(text.str())) << entry.path();
            EXPECT_TRUE(consistent) << entry.path();
            seeds++;
        }
    }
    EXPECT_GE(seeds, 20);
}
