// Every seed of the image fuzz corpus, decoded once through the fuzz target's
// own body: the well-formed images decode, the damaged and hostile ones are
// refused, and none crashes or hangs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#define IMAGE_FUZZ_NO_ENTRY
#include "../../fuzz/ImageFuzz.cpp"

TEST(ImageFuzzSeedsTest, WellFormedSeedsDecodeAndTheOthersAreRefused) {
    const std::set<std::string> wellFormed = {"small.png", "small.jpg", "palette.png"};
    std::filesystem::path folder = std::filesystem::path(LANTERN_TEST_DATA) / "fuzz" / "image";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(imagefuzz::exercise(bytes.data(), bytes.size()), wellFormed.count(name) == 1) << name;
        seeds++;
    }
    EXPECT_GE(seeds, 10);
}
