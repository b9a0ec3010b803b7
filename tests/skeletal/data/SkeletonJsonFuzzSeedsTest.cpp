// Every seed of the skeleton reader's fuzz corpus, run once through the fuzz
// target's own body: each must end posed or in an error of one of the two
// skeletal kinds, and the seeds listed here in the outcome they were written
// for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#define SKELETON_FUZZ_NO_ENTRY
#include "../../../fuzz/SkeletonJsonFuzz.cpp"

TEST(SkeletonJsonFuzzSeedsTest, EverySeedReadsOrFailsCleanly) {
    // File name -> the start of the expected outcome.
    const std::map<std::string, std::string> expected = {
        {"fixture.json", "posed"},
        {"minimal.json", "posed"},
        {"trailing.json", "posed"},
        {"unsorted-keys.json", "posed"},
        {"huge-values.json", "posed"},
        {"odd-attachments.json", "posed"},
        {"empty.json", "Invalid JSON: "},
        {"deep.json", "Invalid JSON: "},
        {"null.json", "List expected: bones"},
        {"wrong-kinds.json", "name cannot be null."},
    };
    std::filesystem::path folder = std::filesystem::path(LANTERN_TEST_DATA) / "fuzz" / "skeleton";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string outcome;
        EXPECT_NO_THROW(outcome = skeletonfuzz::exercise(text.str())) << entry.path();
        auto it = expected.find(entry.path().filename().string());
        if (it != expected.end()) {
            EXPECT_EQ(outcome.rfind(it->second, 0), 0u) << entry.path() << ": " << outcome;
        }
        seeds++;
    }
    EXPECT_GE(seeds, static_cast<int>(expected.size()));
}
