#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "platform/OffscreenTarget.h"
#include "platform/SdlRenderBackend.h"
#include "platform/Tilesheet.h"

namespace {
constexpr std::uint32_t BLACK = 0xff000000;
constexpr std::uint32_t RED = 0xffff0000;
constexpr std::uint32_t GREEN = 0xff00ff00;
constexpr std::uint32_t BLUE = 0xff0000ff;

int channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xff); }

class OffscreenTargetTest : public ::testing::Test {
protected:
    OffscreenTarget target{32, 32};
    std::shared_ptr<DisplayObject> stage = std::make_shared<DisplayObject>();

    void SetUp() override { ASSERT_TRUE(target.valid()); }
};
}  // namespace

TEST_F(OffscreenTargetTest, FilledRectCoversExactlyItsPixels) {
    stage->graphics.fillRect(2, 3, 4, 5, 0xff0000);
    target.render(*stage);
    EXPECT_EQ(target.pixel(2, 3), RED);
    EXPECT_EQ(target.pixel(5, 7), RED);
    EXPECT_EQ(target.pixel(1, 3), BLACK);
    EXPECT_EQ(target.pixel(6, 3), BLACK);
    EXPECT_EQ(target.pixel(2, 2), BLACK);
    EXPECT_EQ(target.pixel(2, 8), BLACK);
    EXPECT_EQ(target.pixel(-1, 0), 0u);
    EXPECT_EQ(target.pixel(32, 0), 0u);
}

TEST_F(OffscreenTargetTest, TexturedTileLandsScaledAndFollowsBitmapChanges) {
    // Left half green, right half blue.
    auto bitmap = std::make_shared<Bitmap>(4, 4, GREEN);
    bitmap->fillRect({2, 0, 2, 4}, BLUE);
    Tilesheet sheet(bitmap);
    sheet.addTileRect({0, 0, 4, 4});
    stage->graphics.drawTiles(sheet, {8, 8, 0, 2}, false, Graphics::TILE_SCALE);
    target.render(*stage);
    EXPECT_EQ(target.pixel(8, 8), GREEN);
    EXPECT_EQ(target.pixel(11, 15), GREEN);
    EXPECT_EQ(target.pixel(12, 8), BLUE);
    EXPECT_EQ(target.pixel(15, 15), BLUE);
    EXPECT_EQ(target.pixel(16, 8), BLACK);
    EXPECT_EQ(target.pixel(7, 8), BLACK);

    // A change to the bitmap is uploaded before the next draw.
    bitmap->fillRect({0, 0, 4, 4}, RED);
    target.render(*stage);
    EXPECT_EQ(target.pixel(8, 8), RED);
    EXPECT_EQ(target.pixel(15, 15), RED);
}

TEST_F(OffscreenTargetTest, StageMaskClipsAndAlphaBlends) {
    auto mask = std::make_shared<DisplayObject>();
    mask->graphics.fillRect(0, 0, 10, 10, 0xffffff);
    stage->addChild(mask);
    stage->mask = mask;
    auto layer = std::make_shared<DisplayObject>();
    layer->graphics.fillRect(0, 0, 32, 32, 0xffffff);
    layer->alpha = 0.5;
    stage->addChild(layer);
    target.render(*stage);
    // Half-transparent white over black.
    for (int shift : {0, 8, 16}) EXPECT_NEAR(channel(target.pixel(9, 9), shift), 0x80, 1);
    EXPECT_EQ(target.pixel(10, 10), BLACK);
    EXPECT_EQ(target.pixel(20, 5), BLACK);
}

// The overlay blend gives twice source times destination; where the renderer
// cannot do it (the software renderer here) the overlay is left out, never
// multiplied in: its neutral grey must not halve the picture.
TEST_F(OffscreenTargetTest, OverlayBlendBrightensOrIsLeftOut) {
    struct Case {
        std::uint32_t below, overlay, blended;
    } cases[] = {
        {0x606060, 0xffffffff, 0xc0c0c0},  // white brightens
        {0x9bcaea, 0xff808080, 0x9bcaea},  // grey is neutral: the sky stays as it is
        {0x9bcaea, 0xff404040, 0x4e6575},  // dark grey darkens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.below << " under " << c.overlay);
        auto scene = std::make_shared<DisplayObject>();
        scene->graphics.fillRect(0, 0, 32, 32, c.below);
        auto image = std::make_shared<Bitmap>(2, 2, c.overlay);
        Tilesheet sheet(image);
        sheet.addTileRect({0, 0, 2, 2});
        scene->graphics.drawTiles(sheet, {0, 0, 0, 8}, true, Graphics::TILE_SCALE | Graphics::TILE_BLEND_OVERLAY);
        target.render(*scene);
        const std::uint32_t expected = target.backend()->overlaySupported() ? c.blended : c.below;
        std::uint32_t p = target.pixel(4, 4);
        for (int shift : {0, 8, 16})
            EXPECT_LE(std::abs(channel(p, shift) - channel(expected, shift)), 3) << std::hex << p;
        EXPECT_EQ(target.pixel(20, 20) & 0xffffff, c.below);
    }
}

TEST_F(OffscreenTargetTest, MultiplyBlendKeepsUnderWhiteAndDarkensUnderGrey) {
    // A white pixel beside a half-grey one, scaled to 16 by 8 at (8, 8) and
    // multiplied onto grey 0x80: white leaves 0x80, half grey gives 0x40.
    stage->graphics.fillRect(0, 0, 32, 32, 0x808080);
    auto picture = std::make_shared<Bitmap>(2, 1, 0xffffffff);
    picture->setPixel(1, 0, 0xff808080);
    Tilesheet sheet(picture);
    sheet.addTileRect({0, 0, 2, 1});
    stage->graphics.drawTiles(sheet, {8, 8, 0, 8}, false, Graphics::TILE_SCALE | Graphics::TILE_BLEND_MULTIPLY);
    ASSERT_EQ(stage->graphics.commands().back().blend, BlendMode::Multiply);
    target.render(*stage);
    for (int shift : {0, 8, 16}) {
        EXPECT_LE(std::abs(channel(target.pixel(11, 12), shift) - 0x80), 2) << std::hex << target.pixel(11, 12);
        EXPECT_LE(std::abs(channel(target.pixel(21, 12), shift) - 0x40), 2) << std::hex << target.pixel(21, 12);
    }
    EXPECT_EQ(target.pixel(28, 28) & 0xffffff, 0x808080u);
}

// A blank bitmap keeps its rows only down to the lowest one drawn into, and
// its texture those and one transparent row; it draws what a bitmap holding
// every row draws: tiles within the stored rows, tiles reaching below them,
// the whole bitmap, smoothed or not, and again after it grew.
TEST_F(OffscreenTargetTest, BlankBitmapDrawsAsOneHoldingEveryRow) {
    auto paint = [](Bitmap& b, int lowest) {
        b.fillRect({1, 1, 6, 3}, RED);
        b.setPixel(2, 4, GREEN);
        b.fillRect({0, lowest, 8, 1}, BLUE);
    };
    auto full = std::make_shared<Bitmap>(8, 16, 0u);
    auto blank = Bitmap::blank(8, 16);
    struct Case {
        IntRect tile;
        double scale;
        bool smooth;
    } cases[] = {{{0, 0, 8, 6}, 2, false}, {{0, 0, 8, 6}, 2, true},   {{0, 2, 8, 8}, 2, true},
                 {{0, 0, 8, 16}, 1.5, true}, {{2, 4, 3, 3}, 3, false}, {{0, 5, 8, 11}, 2, true}};
    for (const int lowest : {5, 9}) {
        paint(*full, lowest);
        paint(*blank, lowest);
        EXPECT_EQ(blank->storedHeight(), lowest + 1);
        EXPECT_EQ(blank->pixels().size(), 8u * static_cast<std::size_t>(lowest + 1));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "lowest row " << lowest << ", tile " << c.tile.y << "+"
                                            << c.tile.height << " smooth " << c.smooth);
            std::vector<std::uint32_t> drawn[2];
            for (int k = 0; k < 2; ++k) {
                Tilesheet sheet(k == 0 ? full : blank);
                sheet.addTileRect(c.tile);
                auto scene = std::make_shared<DisplayObject>();
                scene->graphics.drawTiles(sheet, {1, 1, 0, c.scale}, c.smooth, Graphics::TILE_SCALE);
                target.render(*scene);
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x) drawn[k].push_back(target.pixel(x, y));
            }
            EXPECT_EQ(drawn[0], drawn[1]);
        }
    }
}

TEST(OffscreenTargetLifetimeTest, BitmapsOutliveOrShareTargetsSafely) {
    auto bitmap = std::make_shared<Bitmap>(2, 2, RED);
    auto stage = std::make_shared<DisplayObject>();
    stage->bitmap = bitmap;
    {
        OffscreenTarget first(4, 4);
        first.render(*stage);
        EXPECT_EQ(first.pixel(1, 1), RED);
        // A second renderer uploads its own texture of the same bitmap.
        OffscreenTarget second(4, 4);
        second.render(*stage);
        EXPECT_EQ(second.pixel(0, 0), RED);
        EXPECT_EQ(second.pixel(2, 2), BLACK);
    }
    // The renderers are gone; the cached texture must not be touched again.
    bitmap->setPixel(0, 0, GREEN);
    bitmap.reset();
    stage->bitmap.reset();

    // A disposed bitmap draws nothing.
    auto disposed = std::make_shared<Bitmap>(2, 2, RED);
    OffscreenTarget target(4, 4);
    stage->bitmap = disposed;
    target.render(*stage);
    disposed->dispose();
    target.render(*stage);
    EXPECT_EQ(target.pixel(0, 0), BLACK);
}
