// Every seed of the level fuzz corpus, the shipped levels first, played once
// through the fuzz target's own body: each reads and plays a few frames, or
// is refused, without an exception escaping.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#define LEVEL_FUZZ_NO_ENTRY
#include "../../fuzz/LevelFuzz.cpp"

TEST(LevelFuzzSeedsTest, EverySeedPlaysOrIsRefusedCleanly) {
    namespace fs = std::filesystem;
    // The fuzz target reads the manifest once per process; a case finds none.
    ASSERT_TRUE(Assets::init());
    int seeds = 0;
    const fs::path folders[] = {fs::path(LANTERN_BUILD_ASSETS) / "levels",
                                fs::path(LANTERN_TEST_DATA) / "fuzz" / "level"};
    for (const auto& folder : folders) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_NO_THROW(levelfuzz::exercise(text.str())) << entry.path();
            seeds++;
        }
    }
    EXPECT_GE(seeds, 10);
}
