#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Files.h"

namespace effect_assets_test {

// The spark a hit throws: six of them start at 25 times the picture's size
// over the struck body and shrink back within a few frames. At that size
// each stays a small flash, smaller than a fighter (some 120 pixels), and
// its rim fades out rather than ending in the hard edge of a box.
TEST(EffectAssetsTest, AHitSparkIsASmallSoftFlashAtTheHitsStartScale) {
    constexpr double HIT_START_SCALE = 25;
    constexpr double MOST_FLASH = 110;  // pixels across at the start scale
    const auto spark = Bitmap::decodeFile(Files::assetRoot() + "art/sprites/generic/white_square.png");
    ASSERT_TRUE(spark);
    const int w = spark->width(), h = spark->height();
    EXPECT_LE(w * HIT_START_SCALE, MOST_FLASH);
    EXPECT_LE(h * HIT_START_SCALE, MOST_FLASH);
    auto alpha = [&](int x, int y) { return spark->getPixel(x, y) >> 24; };
    EXPECT_EQ(alpha(w / 2, h / 2), 0xFFu) << "a bright middle";
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_LT(alpha(x, y), 0x80u) << "a soft corner at " << x << ", " << y;
    EXPECT_LT(alpha(0, h / 2), 0xFFu) << "a soft rim";
}

}  // namespace effect_assets_test
