#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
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

// The pixels of a target, row by row.
std::vector<std::uint32_t> pixelsOf(const OffscreenTarget& target) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) pixels.push_back(target.pixel(x, y));
    return pixels;
}

// A quad's two triangles as SDL draws them, from (x, y) over w by h, in one
// colour, with texture coordinates over the whole texture.
void drawQuadWithSdl(SDL_Renderer* renderer, SDL_Texture* texture, float x, float y, float w, float h,
                     SDL_Color colour) {
    const SDL_Vertex corners[4] = {{{x, y}, colour, {0, 0}},
                                   {{x + w, y}, colour, {1, 0}},
                                   {{x + w, y + h}, colour, {1, 1}},
                                   {{x, y + h}, colour, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, corners, 4, indices, 6);
}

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

// A bitmap whose texture is in place takes only the areas changed since (and
// the ring their colours bleed into); it then draws exactly what a texture
// made anew from it draws: areas at the edges, overlapping, beside earlier
// ones, a pixel, a copy that clears, smoothed or not.
TEST_F(OffscreenTargetTest, ChangedAreasDrawAsAFreshUpload) {
    auto page = Bitmap::blank(16, 16);
    page->fillRect({0, 0, 16, 1}, BLUE);
    page->storeRows(12);
    auto image = std::make_shared<Bitmap>(3, 2, RED);
    image->setPixel(1, 1, 0x80123456);
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"an image in the middle", [&] { page->copyPixels(*image, {0, 0, 3, 2}, 6, 5); }},
        {"at the left edge", [&] { page->copyPixels(*image, {0, 0, 3, 2}, 0, 3); }},
        {"at the right edge and the lowest stored row", [&] { page->copyPixels(*image, {0, 0, 3, 2}, 13, 10); }},
        {"overlapping one before", [&] { page->fillRect({7, 6, 4, 2}, GREEN); }},
        {"a pixel beside one before", [&] { page->setPixel(9, 5, 0xFF00FFFF); }},
        {"cleared", [&] { page->copyPixels(Bitmap(2, 2, 0u), {0, 0, 2, 2}, 6, 5); }},
    };
    auto render = [](OffscreenTarget& into, const std::shared_ptr<Bitmap>& bitmap, bool smooth) {
        Tilesheet sheet(bitmap);
        sheet.addTileRect({0, 0, 16, 16});
        auto scene = std::make_shared<DisplayObject>();
        scene->graphics.drawTiles(sheet, {0, 0, 0, 1.75}, smooth, Graphics::TILE_SCALE);
        into.render(*scene);
        std::vector<std::uint32_t> drawn;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) drawn.push_back(into.pixel(x, y));
        return drawn;
    };
    for (const bool smooth : {false, true}) {
        render(target, page, smooth);
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << step.what << (smooth ? ", smoothed" : ""));
            step.change();
            std::vector<IntRect> listed;
            EXPECT_TRUE(page->changesListed(listed));
            EXPECT_FALSE(listed.empty());
            const std::vector<std::uint32_t> updated = render(target, page, smooth);
            EXPECT_TRUE(page->changesListed(listed) && listed.empty()) << "the upload took the changes";
            // The same pixels and stored rows in a bitmap of their own
            // (the page keeps its texture here), uploaded whole.
            auto copy = Bitmap::blank(16, 16);
            copy->copyPixels(*page, {0, 0, 16, 16}, 0, 0);
            ASSERT_EQ(copy->storedHeight(), page->storedHeight());
            OffscreenTarget fresh(32, 32);
            EXPECT_EQ(updated, render(fresh, copy, smooth));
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

// A frame the renderer leaves calls out of (those an opaque image covering
// the output hides) or does not draw again (the one already shown) gives the
// pixels SDL gives drawing every call: an image over a white fill with a
// half-transparent red band over both, the image opaque and covering, with
// one pixel not quite opaque, and opaque but a column short of the edge.
TEST_F(OffscreenTargetTest, HiddenCallsAndFramesLikeTheLastKeepThePixelsOfEveryCallDrawn) {
    struct Case {
        const char* name;
        bool opaque;
        float left;
    } cases[] = {{"opaque, covering", true, 0}, {"one pixel see-through", false, 0}, {"a column short", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = std::make_shared<Bitmap>(32, 32, 0u);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                image->setPixel(x, y, 0xff000000u | static_cast<std::uint32_t>(x * 8) << 16 |
                                          static_cast<std::uint32_t>(y * 8) << 8 | 0x40u);
        if (!c.opaque) image->setPixel(5, 7, 0x80ff00ffu);
        auto scene = std::make_shared<DisplayObject>();
        scene->graphics.fillRect(0, 0, 32, 32, 0xffffff);
        auto picture = std::make_shared<DisplayObject>();
        picture->bitmap = image;
        picture->x = c.left;
        scene->addChild(picture);
        auto band = std::make_shared<DisplayObject>();
        band->graphics.fillRect(0, 10, 32, 6, 0xff0000, 0.5);
        scene->addChild(band);
        target.render(*scene);
        const std::vector<std::uint32_t> first = pixelsOf(target);
        target.render(*scene);
        EXPECT_EQ(pixelsOf(target), first) << "drawn again";

        // SDL's own software renderer drawing every call.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        drawQuadWithSdl(renderer, nullptr, 0, 0, 32, 32, {255, 255, 255, 255});
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
        ASSERT_NE(texture, nullptr);
        SDL_UpdateTexture(texture, nullptr, image->pixels().data(), 32 * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        drawQuadWithSdl(renderer, texture, c.left, 0, 32, 32, {255, 255, 255, 255});
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        drawQuadWithSdl(renderer, nullptr, 0, 10, 32, 6, {255, 0, 0, 128});
        SDL_RenderFlush(renderer);
        std::vector<std::uint32_t> expected;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                expected.push_back(static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x]);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        EXPECT_EQ(first, expected);
    }
}

// A frame like the one shown is not drawn again, so every change must be:
// the same calls after others, and the same calls over a changed image.
TEST_F(OffscreenTargetTest, AFrameIsDrawnAgainAfterAnyChange) {
    auto image = std::make_shared<Bitmap>(32, 32, RED);
    auto scene = std::make_shared<DisplayObject>();
    scene->bitmap = image;
    target.render(*scene);
    EXPECT_EQ(target.pixel(3, 3), RED);
    auto fill = std::make_shared<DisplayObject>();
    fill->graphics.fillRect(0, 0, 8, 8, 0x00ff00);
    scene->addChild(fill);
    target.render(*scene);
    EXPECT_EQ(target.pixel(3, 3), GREEN);
    scene->removeChild(fill);
    target.render(*scene);
    EXPECT_EQ(target.pixel(3, 3), RED);
    image->fillRect({0, 0, 32, 32}, BLUE);
    target.render(*scene);
    EXPECT_EQ(target.pixel(3, 3), BLUE);
    target.render(*scene);
    EXPECT_EQ(target.pixel(3, 3), BLUE);
}

// A frame's calls are drawn when it ends: a bitmap drawn first from its top
// rows and then further down in the same frame gets a texture of more rows
// for the second call, and the first still draws.
TEST_F(OffscreenTargetTest, ABitmapGivenATallerTextureLaterInTheFrameDrawsInEveryCall) {
    auto page = Bitmap::blank(8, 16);
    page->fillRect({0, 0, 8, 2}, RED);
    Tilesheet sheet(page);
    sheet.addTileRect({0, 0, 8, 2});
    sheet.addTileRect({0, 0, 8, 12});
    auto scene = std::make_shared<DisplayObject>();
    scene->graphics.drawTiles(sheet, {0, 0, 0}, false, 0);
    scene->graphics.drawTiles(sheet, {16, 0, 1}, false, 0);
    target.render(*scene);
    EXPECT_EQ(target.pixel(1, 1), RED);
    EXPECT_EQ(target.pixel(17, 1), RED);
    EXPECT_EQ(target.pixel(17, 5), BLACK);
}

// The software renderer works a triangle out in 32-bit integers, which a
// large triangle far into a large page overflows: drawn as it comes, such a
// quad shows only in part (or reads outside its texture and crashes). Each
// quad here, an image of a 2048-pixel page in one colour, is whole on a
// stage-size output: every pixel well inside it has its colour, every pixel
// well outside it the clear black.
TEST(OffscreenTargetLargeQuadTest, LargeQuadsFarIntoTheirPageDrawWhole) {
    constexpr int WIDTH = 1920, HEIGHT = 1080, PAGE = 2048;
    constexpr std::uint32_t COLOUR = 0xff3366cc;
    struct Case {
        const char* name;
        IntRect image;  // on the page
        float x, y;     // where its top-left corner goes
        float scale, angle;
        bool otherDiagonal;  // halved from bottom-left to top-right, as skeletons draw
    } cases[] = {
        {"an eighth of the stage, 8 times its size, turned", {400, 400, 240, 135}, 0, 0, 8, 0.001f, false},
        {"a stage-size picture, turned", {1, 1, 1920, 1080}, 0, 0, 1, 0.001f, false},
        {"a board near the page's far corner, turned", {900, 1300, 1100, 672}, 400, 200, 1, 0.001f, false},
        {"an upright picture stretched 7.5 times, halved the other way",
         {300, 8, 256, 144},
         0,
         0,
         7.5f,
         0,
         true},
        {"a picture 60 times its size reaching far off the output",
         {1000, 1000, 200, 200},
         -4000,
         -5000,
         60,
         0.3f,
         false},
    };
    OffscreenTarget target(WIDTH, HEIGHT);
    ASSERT_TRUE(target.valid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = Bitmap::blank(PAGE, PAGE);
        page->fillRect(c.image, COLOUR);
        const float cosA = std::cos(c.angle), sinA = std::sin(c.angle);
        const float w = static_cast<float>(c.image.width) * c.scale,
                    h = static_cast<float>(c.image.height) * c.scale;
        // Corners top-left, top-right, bottom-right, bottom-left.
        const float local[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        const float u0 = static_cast<float>(c.image.x) / PAGE,
                    u1 = static_cast<float>(c.image.x + c.image.width) / PAGE;
        const float v0 = static_cast<float>(c.image.y) / PAGE,
                    v1 = static_cast<float>(c.image.y + c.image.height) / PAGE;
        const float uvs[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
        std::vector<float> vertices;
        for (const auto& p : local) {
            vertices.push_back(c.x + p[0] * cosA - p[1] * sinA);
            vertices.push_back(c.y + p[0] * sinA + p[1] * cosA);
        }
        const std::vector<int> indices =
            c.otherDiagonal ? std::vector<int>{3, 0, 1, 1, 2, 3} : std::vector<int>{0, 1, 2, 0, 2, 3};
        DisplayObject stage;
        stage.graphics.drawTriangles(page, vertices, indices, std::vector<float>(uvs, uvs + 8), true);
        target.render(stage);
        int wrong = 0, checked = 0;
        for (int py = 0; py < HEIGHT; py += 9) {
            for (int px = 0; px < WIDTH; px += 9) {
                // The pixel's centre in the quad's own frame.
                const float dx = static_cast<float>(px) + 0.5f - c.x,
                            dy = static_cast<float>(py) + 0.5f - c.y;
                const float qx = dx * cosA + dy * sinA, qy = -dx * sinA + dy * cosA;
                const float margin = 2 + c.scale;
                const bool inside = qx > margin && qy > margin && qx < w - margin && qy < h - margin;
                const bool outside = qx < -2 || qy < -2 || qx > w + 2 || qy > h + 2;
                if (!inside && !outside) continue;
                ++checked;
                if (target.pixel(px, py) != (inside ? COLOUR : BLACK)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "of " << checked << " pixels checked";
    }
}
