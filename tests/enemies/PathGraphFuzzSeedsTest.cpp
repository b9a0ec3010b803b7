// Every seed of the path-graph reader's fuzz corpus, read once through the
// fuzz target's own body.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#define PATH_GRAPH_FUZZ_NO_ENTRY
#include "../../fuzz/PathGraphFuzz.cpp"
#include "world/WorldTestSupport.h"

using PathGraphFuzzSeedsTest = WorldTest;

TEST_F(PathGraphFuzzSeedsTest, EverySeedReadsWithoutFault) {
    std::filesystem::path folder = std::filesystem::path(LANTERN_TEST_DATA) / "fuzz" / "pathgraph";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NO_THROW(pathgraphfuzz::exercise(text.str())) << entry.path();
        seeds++;
    }
    EXPECT_GE(seeds, 5);
}
