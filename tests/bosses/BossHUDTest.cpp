/*
 * Checks the boss health bar without a boss: its fill easing toward the real health, its slide in
 * and out, its shake and its pop. The fixture puts a recording pack in place of the shared overlay
 * sheet, so the drawing tests can read back index, place and scale of each piece. Motion happens
 * only in update and draw shows the result, so those tests first run enough updates for the bar to
 * settle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/Main.h"
#include "bosses/BossHUD.h"
#include "graphics/Tilesheets.h"
#include "world/WorldTestSupport.h"

namespace {

class BossHUDTest : public WorldTest {
protected:
    std::shared_ptr<RecordingPack> overlay;

    void SetUp() override {
        WorldTest::SetUp();
        overlay = std::make_shared<RecordingPack>();
        overlay->addImage("bossHPBackBar", 3, 480, 44);
        overlay->addImage("bossHPHealthBar", 4, 456, 28);
        overlay->addImage("bossHPFrame", 5, 480, 44);
        Tilesheets::overlay = overlay;
    }
    void TearDown() override {
        // The sheet is static and would outlive this test, so it is let go before the world is
        // torn down.
        Tilesheets::overlay = nullptr;
        WorldTest::TearDown();
    }
};

TEST_F(BossHUDTest, TheFillEasesFromEmptyAndTheBarSlidesInToRest) {
    BossHUD bar;
    bar.updateBar(-3, 20);  // below nothing shows an empty bar
    EXPECT_EQ(bar.hp, 0);
    bar.updateBar(20, 20);
    bar.update();
    // hp jumps to 20 at once while currentHp, the value shown, follows: 0 + (20 - 0) / 10 = 2.
    EXPECT_DOUBLE_EQ(bar.currentHp, 2);  // a tenth of the way from 0
    EXPECT_DOUBLE_EQ(bar.vy, 180);
    // vy serves as the distance still to go below the resting place, not as a speed.
    EXPECT_DOUBLE_EQ(bar.y, Main::STAGE_HEIGHT - 60 + 180);
    for (int i = 0; i < 300; ++i) bar.update();
    EXPECT_NEAR(bar.currentHp, 20, 1e-6);
    EXPECT_NEAR(bar.y, Main::STAGE_HEIGHT - 60, 1e-6);
    EXPECT_EQ(bar.state, 0);
}

TEST_F(BossHUDTest, ABarAtRestIsFinishedOnThe29thUpdateAfterEnd) {
    BossHUD bar;
    // Skips the slide in, so that the count below covers the closing alone.
    bar.vy = 0;
    bar.end();
    // A second call before the next update changes nothing: the bar still takes 29 updates.
    bar.end();
    for (int i = 1; i <= 28; ++i) {
        bar.update();
        ASSERT_EQ(bar.state, 0) << i;
    }
    bar.update();
    EXPECT_EQ(bar.state, Overlay::FINISHED);
}

TEST_F(BossHUDTest, TheShakeDecaysAndRestartsAtFifteen) {
    BossHUD bar;
    bar.doShake();
    bar.update();
    EXPECT_DOUBLE_EQ(bar.shake, 14.8);
    EXPECT_LE(std::abs(bar.shakeX), 14.8);
    bar.doShake();
    EXPECT_EQ(bar.shake, 15);
    // At 0.2 less per update a shake of 15 is spent after 75, so 80 are enough to bring both
    // offsets to exactly 0.
    for (int i = 0; i < 80; ++i) bar.update();
    EXPECT_EQ(bar.shakeX, 0);
    EXPECT_EQ(bar.shakeY, 0);
}

TEST_F(BossHUDTest, DrawsPlateFillAndFrameAndFlushesOntoTheHud) {
    BossHUD bar;
    bar.updateBar(5, 10);
    for (int i = 0; i < 400; ++i) bar.update();
    bar.draw();
    ASSERT_EQ(overlay->draws.size(), 3u);
    const auto& plate = overlay->draws[0];
    const auto& fill = overlay->draws[1];
    const auto& front = overlay->draws[2];
    EXPECT_EQ(plate.index, 3);
    EXPECT_EQ(plate.alignment, 48);
    EXPECT_DOUBLE_EQ(plate.rotation, 0.001);
    EXPECT_EQ(fill.index, 4);
    EXPECT_EQ(fill.alignment, 40);
    EXPECT_EQ(fill.rotation, 0);
    // The fill is placed by its left end, half of its 456 width from the centre, so that it
    // shrinks toward the left as health falls.
    EXPECT_DOUBLE_EQ(fill.x, Main::STAGE_HCENTRE - 228);
    EXPECT_NEAR(fill.scaleX, 0.5, 1e-6);
    EXPECT_EQ(front.index, 5);
    EXPECT_DOUBLE_EQ(front.rotation, 0.001);
    EXPECT_EQ(overlay->flushes, 1);
}

// A blow that hurt pops the whole bar, the fill keeping its share and its
// left end under the frame's, and the pop eases back to rest.
TEST_F(BossHUDTest, APopSwellsTheWholeBarAndEasesBack) {
    BossHUD bar;
    bar.updateBar(5, 10);
    for (int i = 0; i < 400; ++i) bar.update();
    bar.doPop();
    bar.update();
    bar.draw();
    ASSERT_EQ(overlay->draws.size(), 3u);
    const Float s = overlay->draws[0].scaleX;
    EXPECT_GT(s, 1.1);
    EXPECT_DOUBLE_EQ(overlay->draws[2].scaleY, s);
    // The share of health and the swell multiply: half health at scale s gives 0.5 * s, and the
    // left end moves out to 228 * s.
    EXPECT_NEAR(overlay->draws[1].scaleX, 0.5 * s, 1e-6);
    EXPECT_NEAR(overlay->draws[1].x, Main::STAGE_HCENTRE - 228 * s, 1e-6);
    for (int i = 0; i < BossHUD::POP_FRAMES; ++i) bar.update();
    // Without this draws[0] would still be the swollen plate of the earlier draw.
    overlay->draws.clear();
    bar.draw();
    EXPECT_DOUBLE_EQ(overlay->draws[0].scaleX, 1);
}

}  // namespace
