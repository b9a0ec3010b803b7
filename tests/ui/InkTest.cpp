#include <gtest/gtest.h>

#include <type_traits>

#include "app/Main.h"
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

}  // namespace
