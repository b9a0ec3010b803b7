// Every seed of the effects fuzz corpus, run once through the fuzz target's
// own body: each builds its level, runs and clears it cleanly, and leaves no
// surface or surface tile behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#define EFFECTS_FUZZ_NO_ENTRY
#include "../../fuzz/EffectsFuzz.cpp"

TEST(EffectsFuzzSeedsTest, EverySeedRunsAndClearsCleanly) {
    std::filesystem::path folder = std::filesystem::path(LANTERN_TEST_DATA) / "fuzz" / "effects";
    int seeds = 0;
    std::size_t waters = 0, pieces = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        effectsfuzz::Placed placed;
        EXPECT_NO_THROW(placed = effectsfuzz::exercise(text.str())) << entry.path();
        waters += placed.waters;
        pieces += placed.pieces;
        EXPECT_TRUE(Water::waters.empty()) << entry.path();
        for (Int value : Map::map) EXPECT_NE(Map::getTile(value), Water::TILE_SURFACE) << entry.path();
        seeds++;
    }
    EXPECT_GE(seeds, 5);
    // The seeds between them place surfaces and pieces.
    EXPECT_GE(waters, 4u);
    EXPECT_GE(pieces, 4u);
}
