// The loading screen: fade-in, one pack per frame, the bar, the completion
// frame and the release of the picture and bar.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Main.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "platform/Files.h"
#include "platform/Tilesheet.h"

namespace {

class PreRender : public ::testing::Test {
protected:
    std::shared_ptr<DisplayObject> stage = std::make_shared<DisplayObject>();
    int calls = 0;

    void SetUp() override {
        Assets::init();
        Main::stageRef = stage;
        Tilesheets::bgCount = 1;
        Main::CANVAS->graphics.clear();
        Main::HUD_CANVAS->graphics.clear();
    }
    void TearDown() override {
        Tilesheets::releaseLoadingScreen();
        Tilesheets::prerendering = false;
        Tilesheets::prerenderCallBack = nullptr;
        Main::stageRef = nullptr;
        Main::CANVAS->graphics.clear();
        Main::HUD_CANVAS->graphics.clear();
    }

    // Runs pre-render steps as the frame driver does until the queue is
    // done; returns the number of steps and the bar's scale after each.
    int run(std::vector<Float>* bar = nullptr, std::vector<Float>* alphas = nullptr,
            std::vector<bool>* fading = nullptr) {
        int steps = 0;
        while (Tilesheets::prerendering && steps < 100) {
            if (fading) fading->push_back(Tilesheets::fadingIn());
            Tilesheets::preRender();
            ++steps;
            if (bar && Tilesheets::prerendering && Tilesheets::bg->alpha == 1 && Tilesheets::prerenderingPosition > 0)
                bar->push_back(Tilesheets::bmp->scaleX);
            if (alphas) alphas->push_back(Tilesheets::bg->alpha);
        }
        return steps;
    }

    // The top-left pixel of a loading picture as decoded from its file.
    static std::uint32_t pictureCorner(int number) {
        auto bitmap = Bitmap::decodeFile(Files::resolve("art/loadingbarBG000" + std::to_string(number) + ".png"));
        return bitmap ? bitmap->getPixel(0, 0) : 0;
    }
};

TEST_F(PreRender, LoadingScreenGoesOnTopOfTheStageOverAWhiteCanvas) {
    stage->addChild(std::make_shared<DisplayObject>());
    Main::HUD_CANVAS->graphics.fillRect(0, 0, 1, 1, 0);
    Tilesheets::createTileSheets({3, 7}, nullptr, -1);
    EXPECT_TRUE(Tilesheets::prerendering);
    ASSERT_EQ(stage->children().size(), 3u);
    EXPECT_EQ(stage->children()[1], Tilesheets::bg);
    EXPECT_EQ(stage->children()[2], Tilesheets::bmp);
    ASSERT_TRUE(Tilesheets::bg->bitmap && Tilesheets::bmp->bitmap);
    EXPECT_DOUBLE_EQ(Tilesheets::bg->alpha, 0.1);
    EXPECT_EQ(Tilesheets::bmp->scaleX, 0);
    EXPECT_EQ(Tilesheets::bmp->y, 1080 - Tilesheets::bmp->bitmap->height());
    EXPECT_TRUE(Main::HUD_CANVAS->graphics.commands().empty());
    EXPECT_EQ(Main::CANVAS->graphics.commands().size(), 1u);
}

TEST_F(PreRender, FiveFramesOfFadeThenOnePackPerFrameThenCompletion) {
    struct Case {
        std::vector<Int> types;
        std::vector<Float> bar;
    };
    const Case cases[] = {
        {{3, 7, 4, 3, 7}, {0.25, 0.5, 0.75, 1, 1.25}},
        {{3, 7}, {1, 2}},
        {{3}, {1}},  // a single type fills the bar at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.types.size());
        Tilesheets::createTileSheets(c.types, [this] { ++calls; }, -1);
        std::vector<Float> bar, alphas;
        std::vector<bool> fading;
        int steps = run(&bar, &alphas, &fading);
        EXPECT_EQ(steps, 5 + static_cast<int>(c.types.size()) + 1);
        // Only the fade's steps are timed in frames (the frame loop runs
        // the others as soon as it has shown the one before).
        std::vector<bool> expectedFading(static_cast<std::size_t>(steps), false);
        std::fill_n(expectedFading.begin(), 5, true);
        EXPECT_EQ(fading, expectedFading);
        ASSERT_EQ(bar.size(), c.bar.size());
        for (std::size_t i = 0; i < bar.size(); ++i) EXPECT_NEAR(bar[i], c.bar[i], 1e-12);
        const Float fade[] = {0.3, 0.5, 0.7, 0.9, 1};
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(alphas[static_cast<std::size_t>(i)], fade[i], 1e-9);
        EXPECT_EQ(Tilesheets::bg->alpha, 1);
        Tilesheets::releaseLoadingScreen();
    }
    EXPECT_EQ(calls, 3);
}

TEST_F(PreRender, CallbackRunsOnceAfterTheFlagDropsAndItsDrawingIsWiped) {
    bool flagDuringCall = true;
    Tilesheets::createTileSheets({3, 7}, [&] {
        ++calls;
        flagDuringCall = Tilesheets::prerendering;
        Main::CANVAS->graphics.fillRect(0, 0, 5, 5, 0xFF0000);
        Main::HUD_CANVAS->graphics.fillRect(0, 0, 5, 5, 0xFF0000);
    }, -1);
    for (int i = 0; i < 7; ++i) Tilesheets::preRender();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tilesheets::prerenderingPosition, 2);
    Tilesheets::preRender();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(flagDuringCall);
    EXPECT_FALSE(Tilesheets::prerendering);
    EXPECT_TRUE(Main::HUD_CANVAS->graphics.commands().empty());
    ASSERT_EQ(Main::CANVAS->graphics.commands().size(), 1u);
    const DrawCommand& white = Main::CANVAS->graphics.commands()[0];
    EXPECT_FALSE(white.texture);
    EXPECT_EQ(white.vertices[2].x, 1920);
    EXPECT_EQ(white.vertices[2].y, 1080);
    EXPECT_EQ(white.vertices[0].r + white.vertices[0].g + white.vertices[0].b, 3);
    // The picture and the bar stay for the next screen to fade out.
    EXPECT_TRUE(stage->contains(Tilesheets::bg.get()));
}

// The loading screen draws nothing of the pages it builds, and builds them
// without reading their images: a page takes memory, and becomes a texture,
// only once a screen draws from it.
TEST_F(PreRender, PagesBuiltHoldNoPixelsUntilDrawn) {
    Tilesheets::createTileSheets({4, 7}, nullptr, -1);
    for (int i = 0; i < 8; ++i) Tilesheets::preRender();
    ASSERT_FALSE(Tilesheets::prerendering);
    for (const auto* pack : {&Tilesheets::menu, &Tilesheets::levelup}) {
        ASSERT_TRUE(*pack && (*pack)->image);
        EXPECT_GT((*pack)->tileSheet->count(), 0);
        EXPECT_EQ((*pack)->image->storedHeight(), 0);
        for (const auto* canvas : {&Main::CANVAS, &Main::HUD_CANVAS})
            for (const auto& command : (*canvas)->graphics.commands()) EXPECT_NE(command.texture, (*pack)->image);
    }
    // A draw reads the image drawn in, and the page holds the rows down to
    // its block only.
    const std::size_t unread = Tilesheets::levelup->unreadImages();
    Tilesheets::levelup->draw(0, 10, 10);
    Tilesheets::levelup->drawTileData();
    EXPECT_EQ(Tilesheets::levelup->unreadImages(), unread - 1);
    const Bitmap& page = *Tilesheets::levelup->image;
    // The block's frames are cut from its top; a last row they do not cover
    // is the ring's.
    const std::vector<Int>& first = Tilesheets::levelup->imageData;
    const Int framesBottom = first[1] + first[3] * first[5];
    EXPECT_GE(page.storedHeight(), framesBottom);
    EXPECT_LT(page.storedHeight(), framesBottom + first[5]);
    EXPECT_LT(page.storedHeight(), TexturePack::PAGE_SIZE);
    EXPECT_EQ(Tilesheets::menu->image->storedHeight(), 0);
}

TEST_F(PreRender, AnEmptyQueueCompletesAtOnce) {
    Tilesheets::createTileSheets({}, [this] { ++calls; }, -1);
    Tilesheets::preRender();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Tilesheets::prerendering);
    EXPECT_DOUBLE_EQ(Tilesheets::bg->alpha, 0.1);
}

TEST_F(PreRender, ThreeLoadingScreensShowPictureOneTwoOne) {
    const std::uint32_t expected[] = {pictureCorner(1), pictureCorner(2), pictureCorner(1)};
    ASSERT_NE(expected[0], expected[1]);
    for (std::uint32_t corner : expected) {
        Tilesheets::createTileSheets({3, 7}, nullptr, -1);
        run();
        ASSERT_TRUE(Tilesheets::bg->bitmap);
        EXPECT_EQ(Tilesheets::bg->bitmap->getPixel(0, 0), corner);
        // The next screen fades the picture and bar out and releases them.
        auto picture = Tilesheets::bg, bar = Tilesheets::bmp;
        auto pixels = picture->bitmap;
        int frames = 0;
        while (Tilesheets::bmp && frames < 30) {
            Tilesheets::fadeOutLoadingScreen();
            ++frames;
        }
        EXPECT_GE(frames, 11);
        EXPECT_LE(frames, 12);
        EXPECT_FALSE(Tilesheets::bg);
        EXPECT_FALSE(stage->contains(picture.get()));
        EXPECT_FALSE(stage->contains(bar.get()));
        EXPECT_TRUE(pixels->disposed());
    }
    EXPECT_TRUE(stage->children().empty());
}

TEST_F(PreRender, ReleasedPicturesAreDecodedAnewNotDrawnReleased) {
    Tilesheets::createTileSheets({3}, nullptr, -1);
    auto first = Tilesheets::bmp->bitmap;
    Tilesheets::releaseLoadingScreen();
    EXPECT_TRUE(first->disposed());
    auto again = Assets::getBitmap("art/loadingbar.png");
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    EXPECT_FALSE(again->disposed());
    EXPECT_GT(again->width(), 0);
}

TEST_F(PreRender, WorksWithoutAStage) {
    Main::stageRef = nullptr;
    Tilesheets::createTileSheets({3}, [this] { ++calls; }, -1);
    run();
    EXPECT_EQ(calls, 1);
    Tilesheets::releaseLoadingScreen();
    EXPECT_FALSE(Tilesheets::bmp);
}

}  // namespace
