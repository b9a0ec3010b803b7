/*
 * Drives an electric pulse and a bouncing rocket by hand, one update() at a time, so that each
 * effect can be pinned to an exact frame. Both are added to Sprites first, and pulses find their
 * next target among the objects placed there. A jump creates a child pulse that carries the chain
 * on by its own updates.
 */
#include "PlayerTestSupport.h"
#include "player/ElectricPulse.h"
#include "player/TurtleRocket.h"

namespace {

using PerksTest = PlayerTest;

std::shared_ptr<ElectricPulse> pulseOn(const std::shared_ptr<GameObject>& target) {
    auto pulse = std::make_shared<ElectricPulse>(target, 3);
    Sprites::add(pulse, true, true, target->x, target->y, target->z);
    return pulse;
}

TEST_F(PerksTest, APulseShocksAndJumpsToTheNearestFreshTarget) {
    auto first = addTarget(400, 500);
    auto far = addTarget(400 + 500, 500);   // exactly 500 away: out of reach
    auto left = addTarget(400 - 200, 500);  // two at 200: the earlier one wins
    auto right = addTarget(400 + 200, 500);
    // Their shock counters run below 0 once they have been updated.
    for (const auto& o : {first, far, left, right}) o->update();
    auto pulse = pulseOn(first);
    // The shock lands when the pulse is added, before its first update: hp falls from 10 to 9.
    EXPECT_EQ(first->hp, 9);
    EXPECT_EQ(first->electric, 20);
    for (int i = 0; i < 9; ++i) pulse->update();
    EXPECT_FALSE(pulse->childPulse);
    pulse->update();
    ASSERT_TRUE(pulse->childPulse) << "the jump on the tenth update";
    EXPECT_EQ(pulse->childPulse->gameObject, left);
    EXPECT_EQ(left->hp, 9);
    EXPECT_EQ(far->hp, 10);
    EXPECT_EQ(right->hp, 10);
    // Ten updates have already run, so the count starts there; the limit of 60 stops the loop if
    // the pulse never ends.
    int lived = 10;
    while (pulse->state != -2 && lived < 60) {
        pulse->update();
        ++lived;
    }
    EXPECT_EQ(lived, 28);

    // A target shocked less than 20 frames ago is passed over: the child,
    // on left, can only go to right (first is still electrified).
    for (int i = 0; i < 10; ++i) {
        first->update();
        pulse->childPulse->update();
    }
    // From left at x 200, right at 600 is 400 away and within reach, while far at 900 is 700 away.
    ASSERT_TRUE(pulse->childPulse->childPulse);
    EXPECT_EQ(pulse->childPulse->childPulse->gameObject, right);
}

TEST_F(PerksTest, ALonePulseFadesWithoutABeam) {
    auto only = addTarget(400, 500);
    auto pulse = pulseOn(only);
    for (int i = 0; i < 28; ++i) pulse->update();
    EXPECT_FALSE(pulse->childPulse);
    EXPECT_EQ(pulse->state, -2);
    EXPECT_NEAR(pulse->xScale, 2.8, 1e-9);
}

TEST_F(PerksTest, TheRocketArmsOnItsThirtyFirstUpdate) {
    auto enemy = addTarget(600, 700, Sprites::TEAM_ENEMIES, 10, 400, 400);
    auto rocket = std::make_shared<TurtleRocket>(3, 1);
    Sprites::add(rocket, true, true, 600, 700, 0);
    for (int i = 0; i < 30; ++i) {
        // Put back before each update so that the rocket's own movement cannot carry it off the
        // enemy and make the arming check pass for the wrong reason.
        rocket->x = 600;
        rocket->update();
    }
    EXPECT_EQ(enemy->hp, 10) << "passes through while arming";
    rocket->x = 600;
    rocket->update();
    EXPECT_EQ(enemy->hp, 9);
    EXPECT_EQ(rocket->state, -2);
}

TEST_F(PerksTest, TheRocketLosesHalfItsSpeedOnEachBounce) {
    auto rocket = std::make_shared<TurtleRocket>(3, 1);
    Sprites::add(rocket, true, true, 600, 700, 0);
    const struct {
        Float vy;
        bool ceilingAbove;
        Float after;
    } cases[] = {{10, false, -5}, {5, false, 0}, {-8, true, 0}, {12, true, -5}};
    for (const auto& c : cases) {
        // Column 7 spans x 560 to 640, over the rocket at 600. The tile is written for every case
        // because the last case's ceiling would otherwise remain.
        setTile(7, 7, c.ceilingAbove ? 1 : 0);
        rocket->y = 700;
        rocket->vy = c.vy;
        rocket->verticalCollision(c.vy > 0 ? 1 : -1);
        EXPECT_EQ(rocket->vy, c.after) << c.vy;
        EXPECT_EQ(rocket->xScale, 1.2);
    }
    // Walls turn it round.
    rocket->vx = 8;
    // Unlike a landing, a wall costs no speed: 8 becomes -8, and facing follows.
    rocket->horizontalCollision(1, false);
    EXPECT_EQ(rocket->vx, -8);
    EXPECT_EQ(rocket->facing, -1);
}

}  // namespace
