#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <type_traits>

#include "app/Main.h"
#include "graphics/Background.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Graphics.h"
#include "platform/OffscreenTarget.h"
#include "platform/Trace.h"
#include "platform/Random.h"
#include "ui/Ink.h"
#include "world/Utils.h"

namespace {

TEST(InkTest, ASplatWaitsGrowsStaysFadesAndIsDropped) {
    const struct {
        Int delay;
        int hiddenSteps;
    } cases[] = {{0, 0}, {1, 0}, {9, 8}};
    for (const auto& c : cases) {
        Ink::inks.clear();
        auto splat = Ink::add();
        splat->delay = c.delay;
        splat->timer = 5;
        for (int i = 0; i < c.hiddenSteps; ++i) Ink::update();
        EXPECT_EQ(splat->scale, 0.01) << "delay " << c.delay;
        Ink::update();
        EXPECT_NEAR(splat->scale, 0.01 + 0.99 * 0.2 * 0.7, 1e-12) << "delay " << c.delay;
        for (int i = 0; i < 3; ++i) Ink::update();  // opaque for timer - 1 steps, the first included
        EXPECT_EQ(splat->alpha, 1);
        for (int i = 0; i < 99; ++i) Ink::update();
        EXPECT_TRUE(splat->active);
        Ink::update();  // the hundredth fading step
        EXPECT_FALSE(splat->active);
        ASSERT_EQ(Ink::inks.size(), 1u);
        Ink::update();
        EXPECT_TRUE(Ink::inks.empty());
    }
    Ink::add();
    Ink::add();
    Ink::clear();
    EXPECT_TRUE(Ink::inks.empty());
    Ink::clear();
}

TEST(InkTest, AnInkHitDrawsPlaceRotationTimerAndDelayInThatOrderAndAppends) {
    Random::seed(77);
    const Float x = Utils::randomInt(Main::STAGE_WIDTH);
    const Float y = Utils::randomInt(Main::STAGE_HEIGHT);
    const Float rotation = Utils::randomFloat(0.001, Utils::DEGREES_360);
    const Int timer = Utils::randomInt(60) + 290;
    const Int delay = Utils::randomInt(10);
    Random::seed(77);
    Ink::inks.clear();
    auto first = Ink::add();
    EXPECT_EQ(first->x, x);
    EXPECT_EQ(first->y, y);
    EXPECT_EQ(first->rotation, rotation);
    EXPECT_EQ(first->timer, timer);
    EXPECT_EQ(first->delay, delay);
    EXPECT_EQ(first->scale, 0.01);
    for (int i = 0; i < 23; ++i) Ink::add();
    ASSERT_EQ(Ink::inks.size(), 24u);  // two hits, no upper limit
    EXPECT_EQ(Ink::inks.front(), first);
    // There is no other way to make a splat: none can exist outside the list.
    EXPECT_FALSE(std::is_default_constructible_v<Ink>);
    Ink::clear();
}

// One ink hit blots the stage but leaves the game playable: its twelve
// splats, drawn from the shipped art at the height of their swell, cover
// at most a fifteenth of the stage, so the hits that follow one another
// under a squid's fire leave most of it clear (four hits covered half).
TEST(InkTest, OneHitsSplatsCoverAtMostAFifteenthOfTheStage) {
    ASSERT_TRUE(Assets::init());
    Trace::setSink([](const std::string&) {});
    auto savedHud = Main::HUD_CANVAS;
    Main::HUD_CANVAS = std::make_shared<DisplayObject>();
    Tilesheets::createTileSheets({Tilesheets::OVERLAY}, nullptr, -1);
    while (Tilesheets::prerendering) Tilesheets::preRender();
    Tilesheets::releaseLoadingScreen();
    Background::IMAGE_OVERLAY = -1;
    Background::IMAGE_INK = Tilesheets::overlay->getIndex("ink");
    ASSERT_NE(Background::IMAGE_INK, -1);
    OffscreenTarget target(Main::STAGE_WIDTH / 4, Main::STAGE_HEIGHT / 4);
    auto stage = std::make_shared<DisplayObject>();
    stage->scaleX = stage->scaleY = 0.25;
    stage->addChild(Main::HUD_CANVAS);
    double worst = 0;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Random::seed(seed);
        Ink::clear();
        for (int i = 0; i < 12; ++i) Ink::add();
        for (int step = 0; step < 24; ++step) {
            Ink::update();
            Main::HUD_CANVAS->graphics.clear();
            Main::HUD_CANVAS->graphics.fillRect(0, 0, Main::STAGE_WIDTH, Main::STAGE_HEIGHT, 0xFFFFFF);
            Background::drawOverlay();
            Tilesheets::overlay->drawTileData(Main::HUD_CANVAS);
            target.render(*stage);
            int inked = 0;
            for (int y = 0; y < target.height(); ++y)
                for (int x = 0; x < target.width(); ++x)
                    if (((target.pixel(x, y) >> 8) & 0xFF) < 128) ++inked;
            worst = std::max(worst, static_cast<double>(inked) / (target.width() * target.height()));
        }
    }
    EXPECT_LE(worst, 1.0 / 15);
    EXPECT_GE(worst, 0.02) << "the splats are drawn";
    Ink::clear();
    Main::HUD_CANVAS->graphics.clear();
    Main::HUD_CANVAS = savedHud;
    Background::IMAGE_INK = -1;
    Tilesheets::overlay = nullptr;
    Trace::setSink(nullptr);
}

}  // namespace
