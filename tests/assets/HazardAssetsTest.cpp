#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Files.h"

namespace {

// The images the hazards, puzzles and the remote-control bee draw, with the
// frame strips and anchors their code relies on (centred objects turn about
// their middle, the axe about the end of its handle).
TEST(HazardAssetsTest, GenericImagesExist) {
    const std::string folder = Files::assetRoot() + "art/sprites/generic/";
    for (const char* file :
         {"BreakBlock0001_2x1_centred.png", "sawRotate0001_2x1_centred.png", "sawMiddle0001_2x1_centred.png",
          "sawBrokenParticles0001_centred.png", "sawBrokenParticles0007_centred.png", "deathBlock_centred.png",
          "FourBlock0001_5x1.png", "SimonSays0001_3x1_centred.png", "SimonSaysRed_centred.png",
          "SimonSaysGreen_centred.png", "SimonSaysBlue_centred.png", "ColourLinkRed.png", "ColourLinkBlue.png",
          "ColourLinkGreen.png", "UnderwaterHoopFront0001_2x1_centred.png", "UnderwaterHoopBack_centred.png",
          "RemoteBee0001_2x1_centred.png", "remoteControl0001_2x1_centred.png", "remoteBumper0001_2x1_centred.png",
          "spikes_0001.png", "axe_bottom.png", "axeBlock_centred.png", "axeJelly_centred.png",
          "LaserBlock0001_3x1_centred.png", "RainbowTexture0001_2x1_centred.png", "WhiteImpact_centred.png",
          "WhiteImpactParticle_centred.png", "ExplosiveBlock0001_2x1_centred.png"}) {
        EXPECT_TRUE(std::filesystem::exists(folder + file)) << file;
    }
}

// The mean colour of an image's opaque pixels, as 0..255 channels.
struct Colour {
    double r = 0, g = 0, b = 0;
    double saturation() const {
        const double high = std::max({r, g, b}), low = std::min({r, g, b});
        return high <= 0 ? 0 : (high - low) / high;
    }
    double distance(const Colour& o) const { return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b)); }
};

Colour meanOpaque(const Bitmap& image) {
    Colour sum;
    double count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t p = image.getPixel(x, y);
            if ((p >> 24) < 0x80) continue;
            sum.r += (p >> 16) & 0xFF;
            sum.g += (p >> 8) & 0xFF;
            sum.b += p & 0xFF;
            count += 1;
        }
    }
    if (count > 0) sum = {sum.r / count, sum.g / count, sum.b / count};
    return sum;
}

// Spikes stand out from the forest's ground behind them (they were pale grey
// teeth on grey stone): strongly coloured, and far from the colour of the
// stone and of its grassy surface, both as the placed object and as the
// deadly tile.
TEST(HazardAssetsTest, SpikesStandOutFromTheForestGround) {
    const std::string root = Files::assetRoot() + "art/";
    auto stone = Bitmap::decodeFile(root + "forest/Tile_GrasslandsOrange0026.png");
    auto surface = Bitmap::decodeFile(root + "forest/Tile_GrasslandsOrange0030.png");
    ASSERT_TRUE(stone && surface);
    for (const char* file : {"sprites/generic/spikes_0001.png", "forest/Tile_GrasslandsOrange0102.png"}) {
        SCOPED_TRACE(file);
        auto spikes = Bitmap::decodeFile(root + file);
        ASSERT_TRUE(spikes);
        const Colour teeth = meanOpaque(*spikes);
        EXPECT_GT(teeth.saturation(), 0.5);
        EXPECT_GT(teeth.distance(meanOpaque(*stone)), 120);
        EXPECT_GT(teeth.distance(meanOpaque(*surface)), 120);
    }
}

// A pit that kills reads as one in every area: its deadly tile shows the
// spikes, strongly coloured and far from the area's ground, and nothing in
// its upper part, where the areas draw a floor's surface band (the crab and
// moon sets drew the deadly tile as that band, and a blind playtester took
// the red line at the foot of a killing pit for a floor to land on).
TEST(HazardAssetsTest, EveryAreasDeadlyTileIsSpikesWithNoFloorLine) {
    const std::string root = Files::assetRoot() + "art/";
    const struct {
        const char* set;
        const char* ground;
    } areas[] = {{"forest/Tile_GrasslandsOrange", "0030"},
                 {"pirate/Tile_PirateCove", "0005"},
                 {"wasteland/Tile_Wasteland", "0030"},
                 {"crablantis/Tile_Crablantis", "0005"},
                 {"moon/Tile_Moon", "0005"}};
    for (const auto& area : areas) {
        SCOPED_TRACE(area.set);
        auto spikes = Bitmap::decodeFile(root + area.set + "0102.png");
        auto ground = Bitmap::decodeFile(root + area.set + area.ground + ".png");
        ASSERT_TRUE(spikes && ground);
        int upper = 0;
        for (int y = 0; y < spikes->height() / 3; ++y)
            for (int x = 0; x < spikes->width(); ++x) upper += (spikes->getPixel(x, y) >> 24) >= 0x40 ? 1 : 0;
        EXPECT_EQ(upper, 0) << "a band across the top reads as a floor";
        const Colour teeth = meanOpaque(*spikes);
        EXPECT_GT(teeth.saturation(), 0.5);
        EXPECT_GT(teeth.distance(meanOpaque(*ground)), 60);
    }
}

// The hoop's halves drawn where the hoop draws them (the front's middle 15
// pixels right of the hoop's, the back's 20 left) make one ring: across its
// middle row an opening wide enough for a swimmer, closed by the back half on
// the left and the front half on the right; down its middle column the ring
// is closed above and below, and the front's lit frame is brighter.
TEST(HazardAssetsTest, TheHoopsHalvesMakeOneRingToSwimThrough) {
    const std::string folder = Files::assetRoot() + "art/sprites/generic/";
    const auto front = Bitmap::decodeFile(folder + "UnderwaterHoopFront0001_2x1_centred.png");
    const auto back = Bitmap::decodeFile(folder + "UnderwaterHoopBack_centred.png");
    ASSERT_TRUE(front && back);
    const int frontWidth = front->width() / 2;
    ASSERT_EQ(frontWidth, back->width());
    ASSERT_EQ(front->height(), back->height());
    // Opaque in either half at the offset (dx, dy) from the hoop's middle.
    const auto covered = [&](int dx, int dy, int frame = 0) {
        const int y = front->height() / 2 + dy;
        const int fx = frontWidth / 2 + dx - 15, bx = frontWidth / 2 + dx + 20;
        const bool inFront = fx >= 0 && fx < frontWidth && (front->getPixel(frame * frontWidth + fx, y) >> 24) > 0x80;
        const bool inBack = bx >= 0 && bx < back->width() && (back->getPixel(bx, y) >> 24) > 0x80;
        return inFront || inBack;
    };
    int left = 0, right = 0;
    while (left > -60 && !covered(left - 1, 0)) --left;
    while (right < 60 && !covered(right + 1, 0)) ++right;
    EXPECT_GT(left, -60) << "no back half on the left";
    EXPECT_LT(right, 60) << "no front half on the right";
    EXPECT_GE(right - left, 30) << "the opening is too narrow to read as a ring";
    const int middle = (left + right) / 2;
    int up = 0, down = 0;
    while (up > -70 && !covered(middle, up - 1)) --up;
    while (down < 70 && !covered(middle, down + 1)) ++down;
    EXPECT_GT(up, -70) << "the ring is open at the top";
    EXPECT_LT(down, 70) << "the ring is open at the bottom";
    EXPECT_GT(down - up, right - left) << "an upright oval";
    const auto light = [](std::uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); };
    const int rimX = frontWidth / 2 + right + 4 - 15, y = front->height() / 2;
    EXPECT_GT(light(front->getPixel(frontWidth + rimX, y)), light(front->getPixel(rimX, y))) << "the lit hoop";
}

}  // namespace
