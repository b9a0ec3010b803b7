// Every seed of the atlas fuzz corpus, read once through the fuzz target's
// own body: the reader must end each in an atlas or an error of one of the
// two skeletal kinds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../../fuzz/AtlasFuzz.cpp"

TEST(AtlasFuzzSeedsTest, EverySeedReadsOrFailsCleanly) {
    std::filesystem::path folder = std::filesystem::path(LANTERN_TEST_DATA) / "fuzz" / "atlas";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NO_THROW(atlasfuzz::exercise(text.str())) << entry.path();
        seeds++;
    }
    EXPECT_GE(seeds, 5);
}
