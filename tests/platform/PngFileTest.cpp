#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/PngFile.h"

namespace fs = std::filesystem;

namespace {

// Colours, a see-through pixel and a half-see-through one.
Bitmap sample() {
    Bitmap bitmap(5, 3, 0xFF102030);
    bitmap.setPixel(0, 0, 0xFFFF0000);
    bitmap.setPixel(4, 2, 0x00000000);
    bitmap.setPixel(2, 1, 0x80FFFFFF);
    return bitmap;
}

class PngFileTest : public ::testing::Test {
protected:
    fs::path folder;

    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("lantern-png-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(PngFileTest, APictureDecodesToTheSamePixels) {
    std::string error;
    const auto bytes = PngFile::encode(sample(), error);
    ASSERT_FALSE(bytes.empty()) << error;
    const auto back = Bitmap::decodeBytes(bytes.data(), bytes.size());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 3);
    EXPECT_EQ(back->pixels(), sample().pixels());
}

// A texture page stores only the rows down to its lowest image: the picture
// holds those and is transparent below them, whatever lay in memory after
// the stored rows. The page is made where a bright picture of the same size
// was just let go, so leftover bytes would show.
TEST_F(PngFileTest, APageStoringItsTopRowsIsTransparentBelowThem) {
    constexpr int WIDTH = 32, HEIGHT = 32, STORED = 4;
    { std::vector<std::uint32_t> earlier(static_cast<std::size_t>(WIDTH * HEIGHT), 0xFFFFFFFFu); }
    const auto page = Bitmap::blank(WIDTH, HEIGHT);
    page->fillRect({2, 1, 5, STORED - 1}, 0xFF4080C0);
    ASSERT_EQ(page->storedHeight(), STORED);
    std::string error;
    const auto bytes = PngFile::encode(*page, error);
    ASSERT_FALSE(bytes.empty()) << error;
    const auto back = Bitmap::decodeBytes(bytes.data(), bytes.size());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->width(), WIDTH);
    ASSERT_EQ(back->height(), HEIGHT);
    int wrong = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) wrong += back->getPixel(x, y) != page->getPixel(x, y);
    }
    EXPECT_EQ(wrong, 0) << "of " << WIDTH * HEIGHT << " pixels";
    EXPECT_EQ(back->getPixel(2, 1), 0xFF4080C0u);
    EXPECT_EQ(back->getPixel(2, STORED), 0u);
}

// A write replaces the file whole and leaves no temporary beside it; one
// that cannot be made says why and leaves nothing.
TEST_F(PngFileTest, AWriteReplacesTheFileWholeOrSaysWhyItCouldNot) {
    const std::string path = (folder / "map.png").string();
    std::string error;
    ASSERT_TRUE(PngFile::write(Bitmap(2, 2, 0xFF00FF00), path, error)) << error;
    ASSERT_TRUE(PngFile::write(sample(), path, error)) << error;
    const auto back = Bitmap::decodeFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pixels(), sample().pixels());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    error.clear();
    EXPECT_FALSE(PngFile::write(sample(), (folder / "missing" / "map.png").string(), error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(PngFile::write(Bitmap(0, 0), (folder / "empty.png").string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
