#include <gtest/gtest.h>

#include "ui/Ink.h"

namespace {

TEST(InkTest, ASplatWaitsGrowsStaysFadesAndIsDropped) {
    const struct {
        Int delay;
        int hiddenSteps;
    } cases[] = {{0, 0}, {1, 0}, {9, 8}};
    for (const auto& c : cases) {
        auto splat = std::make_shared<Ink>();
        splat->delay = c.delay;
        splat->timer = 5;
        Ink::inks = {splat};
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
    Ink::inks = {std::make_shared<Ink>(), std::make_shared<Ink>()};
    Ink::clear();
    EXPECT_TRUE(Ink::inks.empty());
    Ink::clear();
}

}  // namespace
