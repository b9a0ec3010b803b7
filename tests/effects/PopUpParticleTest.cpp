/*
 * Follows a small pop-up sign through its life: an optional hidden delay, a pop-in of its scale, a
 * hold over its target if it has one, then a climb and fade until it is removed. Each test builds
 * a sign from its parameters, adds it to the sprite table and calls update by hand, so the
 * expected values are tied to exact update counts. Drawing goes to the recording pack, which is
 * cleared before a draw so that only that draw is looked at.
 */
#include <gtest/gtest.h>

#include <memory>

#include "effects/PopUpParticle.h"
#include "world/WorldTestSupport.h"

namespace {

class PopUpParticleTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        pack->addImage("exclamation_mark", 5, 30, 40);
        // Gives spark0001 to spark0003 the consecutive indices 20 to 22, which the flip-book steps
        // through.
        for (Int i = 0; i < 3; ++i) pack->addImage("spark000" + std::to_string(i + 1), 20 + i, 10, 10);
    }

    std::shared_ptr<PopUpParticle> add(const PopUpParticle::Params& params, Float x = 300, Float y = 300) {
        auto sign = std::make_shared<PopUpParticle>(params);
        Sprites::add(sign, true, false, x, y, 0);
        return sign;
    }
    bool removed(const GameObject& o) const { return o.state == Sprites::STATE_ABOUT_TO_BE_CLEARED; }
};

TEST_F(PopUpParticleTest, DefaultTimelineWithoutTarget) {
    auto sign = add({.image = "exclamation_mark"});
    EXPECT_EQ(sign->alignment, 48);
    EXPECT_EQ(sign->width, 30);
    // The sign starts at scale 3 and shrinks faster at first: by 0.6, then by 0.78.
    const Float expectedScales[] = {2.4, 1.62};
    for (int k = 1; k <= 62; ++k) {
        sign->update();
        if (k <= 2) {
            EXPECT_NEAR(sign->xScale, expectedScales[k - 1], 1e-12);
        }
        if (k <= 44) {
            EXPECT_EQ(sign->y, 300) << k;  // holding still
            EXPECT_EQ(sign->alpha, 1);
        }
        if (k == 45) {
            EXPECT_EQ(sign->y, 298);  // leaving: 2 pixels per update
        }
        // Comparing with k == 62 also fails if the sign is removed too early.
        EXPECT_EQ(removed(*sign), k == 62) << k;
    }
}

TEST_F(PopUpParticleTest, DelayHidesAndFreezesForDMinusOneUpdates) {
    auto target = addTarget(500, 400);
    auto sign = add({.image = "exclamation_mark", .target = target, .yDist = -60, .delay = 10});
    for (int k = 1; k <= 9; ++k) {
        sign->update();
        pack->draws.clear();
        sign->draw();
        EXPECT_TRUE(pack->draws.empty()) << k;
        EXPECT_EQ(sign->x, 300) << k;
        // The delay holds back the pop-in as well: the scale is still at its starting 3 after nine
        // updates, so the whole effect is seen once the sign appears.
        EXPECT_EQ(sign->xScale, 3) << k;
    }
    sign->update();
    pack->draws.clear();
    sign->draw();
    EXPECT_EQ(pack->draws.size(), 1u);
    EXPECT_EQ(sign->x, 500);
    // On the tenth update it jumps to the target: 400 - 60 = 340.
    EXPECT_EQ(sign->y, 340);
}

TEST_F(PopUpParticleTest, FlipBookShowsFloorKOverRAndEndsAtNTimesR) {
    // The timer of 1000 is far out of reach, so only the 3 * 2 = 6 updates of the flip-book can
    // end this sign.
    auto sign = add({.image = "spark0001", .frames = 3, .timer = 1000, .frameRate = 2});
    for (int k = 1; k <= 6; ++k) {
        sign->update();
        EXPECT_EQ(sign->frame, k / 2) << k;
        EXPECT_EQ(removed(*sign), k == 6) << k;
    }
    pack->draws.clear();
    sign->draw();
    EXPECT_TRUE(pack->draws.empty());  // one past the last image

    // A single frame is a still image, not a flip-book of length one, so running out of frames
    // does not remove it.
    auto still = add({.image = "exclamation_mark", .frames = 1, .timer = 1000});
    for (int k = 0; k < 50; ++k) still->update();
    EXPECT_EQ(still->frame, 0);
    EXPECT_FALSE(removed(*still));
}

TEST_F(PopUpParticleTest, FollowsTargetThenClimbsAwayAndKeepsAClearedTargetsPosition) {
    auto target = addTarget(500, 400);
    // With a timer of 3, updates 1 and 2 follow the target and the third already climbs, from 330
    // to 329.
    auto sign = add({.image = "exclamation_mark", .target = target, .yDist = -70, .timer = 3, .xDist = 5});
    sign->update();
    EXPECT_EQ(sign->x, 505);
    EXPECT_EQ(sign->y, 330);
    target->x = 600;
    // The target moved to 600 before it was cleared, and the sign still reads that: 600 + 5 = 605.
    // Both the test and the sign's parameters were given the shared pointer.
    Sprites::clear(target->index);  // gone from the table, still referred to
    sign->update();
    EXPECT_EQ(sign->x, 605);
    EXPECT_EQ(sign->y, 330);
    sign->update();  // leaving: one pixel further each update
    EXPECT_EQ(sign->y, 329);
    sign->update();
    EXPECT_EQ(sign->y, 328);
    EXPECT_NEAR(sign->alpha, 0.9, 1e-12);
}

TEST_F(PopUpParticleTest, SmallStartScaleOvershootsOne) {
    auto sign = add({.image = "exclamation_mark", .scale = 0.1});
    Float highest = 0;
    for (int k = 0; k < 20; ++k) {
        sign->update();
        // Keeps the largest scale seen, since the overshoot is brief and may be over by the last
        // update.
        highest = std::max(highest, sign->yScale);
    }
    EXPECT_GT(highest, 1);
}

// The alert mark over a foe is drawn red, so it does not read as the
// yellow mark over a character who has something to say; over anything
// else, and any other sign, keeps its own colours.
TEST_F(PopUpParticleTest, TheAlertMarkOverAFoeIsRed) {
    struct Case {
        const char* what;
        const char* image;
        Int team;
        bool red;
    };
    const Case cases[] = {
        {"a foe's alert", "exclamation_mark", Sprites::TEAM_ENEMIES, true},
        {"over a player", "exclamation_mark", 1, false},
        {"another sign over a foe", "spark0001", Sprites::TEAM_ENEMIES, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto sign = add({.image = c.image, .target = addTarget(500, 400, c.team)});
        pack->draws.clear();
        sign->draw();
        ASSERT_EQ(pack->draws.size(), 1u);
        EXPECT_EQ(pack->draws[0].red, 1);
        // Red stays at 1 in every case, so the tint shows only in green and blue, which drop below
        // one half for a foe's alert.
        EXPECT_EQ(pack->draws[0].green < 0.5, c.red);
        EXPECT_EQ(pack->draws[0].blue < 0.5, c.red);
    }
    auto loose = add({.image = "exclamation_mark"});
    pack->draws.clear();
    loose->draw();
    ASSERT_EQ(pack->draws.size(), 1u);
    EXPECT_EQ(pack->draws[0].green, 1) << "with no one under it";
}

}  // namespace
