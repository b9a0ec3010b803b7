/*
 * Steps the transition between two screens one update at a time and checks its static state:
 * direction, progress and the screen it will make. Covering adds 0.1 to progress per update until
 * 2 is reached, where the old screen is cleared and the new one made and started; uncovering takes
 * 0.1 off until progress falls below 0 and the direction returns to NONE. The recording screens
 * log their calls, which shows the order of the swap, and a second fixture adds a loading screen
 * that fades during the uncovering.
 */
#include "ui/Transition.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/ShellFixture.h"
#include "graphics/TexturePack.h"
#include "platform/Assets.h"
#include "platform/Bitmap.h"

namespace {

class TransitionTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Main::app = std::make_shared<RecordingScreen<'A'>>();
        // Making screen A may itself write to the log, so it is emptied to let the expected lists
        // begin with A.clear.
        shellLog().clear();
    }

    static void updates(int n) {
        for (int i = 0; i < n; ++i) Transition::update();
    }
};

TEST_F(TransitionTest, SwapsOnTheTwentiethUpdateAndUncoversInTwentyMore) {
    Transition::start(Transition::screen<RecordingScreen<'B'>>());
    EXPECT_EQ(Transition::dir, Transition::IN);
    EXPECT_EQ(Transition::progress, 0);

    updates(10);
    // Ten additions of 0.1 stop just short of 1 in a double. The exact values here and after the
    // swap pin down the update on which a limit is crossed.
    EXPECT_EQ(Transition::progress, 0.9999999999999999);
    updates(9);
    EXPECT_EQ(Transition::dir, Transition::IN);
    EXPECT_TRUE(shellLog().empty());

    updates(1);
    EXPECT_EQ(Transition::progress, 2.0000000000000004);
    EXPECT_EQ(Transition::dir, Transition::OUT);
    EXPECT_EQ(shellLog(), (std::vector<std::string>{"A.clear", "B.new", "B.start"}));

    // The swap's own update leaves progress at its peak, so the way down takes twenty further
    // updates.
    updates(19);
    EXPECT_EQ(Transition::dir, Transition::OUT);
    EXPECT_GT(Transition::progress, 0);
    updates(1);
    EXPECT_EQ(Transition::dir, Transition::NONE);
    EXPECT_LT(Transition::progress, 0);
    EXPECT_EQ(shellLog().size(), 3u) << "a second screen was made";
}

TEST_F(TransitionTest, ASecondStartDuringATransitionIsIgnored) {
    Transition::start(Transition::screen<RecordingScreen<'B'>>());
    Transition::update();
    // This start differs in both screen and direction, so whichever of them it managed to change
    // would show.
    Transition::start(Transition::screen<RecordingScreen<'A'>>(), Transition::OUT);
    EXPECT_EQ(Transition::dir, Transition::IN);
    EXPECT_DOUBLE_EQ(Transition::progress, 0.1);

    // With the one update above this makes twenty, so the first request swaps on its usual update
    // and to its own screen, B.
    updates(19);
    EXPECT_EQ(shellLog(), (std::vector<std::string>{"A.clear", "B.new", "B.start"}));
}

TEST_F(TransitionTest, TheSwapResetsTheZoomAndClearsTheHudCanvas) {
    Main::PARENT->scaleX = 1.6;
    Main::PARENT->scaleY = 1.6;
    // Leaves a command on the HUD canvas, without which the check for an empty canvas would prove
    // nothing.
    Main::HUD_CANVAS->graphics.fillRect(0, 0, 1, 1, 0);
    Transition::start(Transition::screen<RecordingScreen<'B'>>());
    updates(19);
    EXPECT_EQ(Main::PARENT->scaleX, 1.6);

    updates(1);
    EXPECT_EQ(Main::PARENT->scaleX, 1);
    EXPECT_EQ(Main::PARENT->scaleY, 1);
    EXPECT_TRUE(Main::HUD_CANVAS->graphics.commands().empty());
}

TEST_F(TransitionTest, StartingOutwardsFromIdleOnlyFadesTheStrip) {
    // Outwards progress begins at 1, and no swap takes place, so screen B is never made.
    Transition::start(Transition::screen<RecordingScreen<'B'>>(), Transition::OUT);
    EXPECT_EQ(Transition::progress, 1);
    updates(10);
    EXPECT_EQ(Transition::dir, Transition::OUT);
    // Ten subtractions of 0.1 from 1 leave a tiny rest above 0, so the strip needs an eleventh
    // update to end.
    updates(1);
    EXPECT_EQ(Transition::dir, Transition::NONE);
    EXPECT_TRUE(shellLog().empty());
}

TEST_F(TransitionTest, TheStripFadesInWithProgressAndStaysOpaque) {
    Transition::start(Transition::screen<RecordingScreen<'B'>>());
    // The steps add up: after 3, 5, 10 and 15 updates progress is about 0.3, 0.5, 1 and 1.5, and
    // alpha stops at 1.
    const std::pair<int, float> cases[] = {{3, 0.3f}, {2, 0.5f}, {5, 1.0f}, {5, 1.0f}};
    for (const auto& [steps, alpha] : cases) {
        updates(steps);
        Main::HUD_CANVAS->graphics.clear();
        Transition::draw();
        const auto& commands = Main::HUD_CANVAS->graphics.commands();
        ASSERT_EQ(commands.size(), 1u);
        for (const Vertex& v : commands[0].vertices) EXPECT_FLOAT_EQ(v.a, alpha) << "progress " << Transition::progress;
    }
}

// The loading screen the first pre-rendering leaves on the stage.
class TransitionLoadingScreenTest : public TransitionTest {
protected:
    // The fixture keeps its own hold on both bitmaps, so a test can ask whether they were disposed
    // after Tilesheets has let go of them.
    std::shared_ptr<Bitmap> picture = std::make_shared<Bitmap>(4, 4, 0xFF000000);
    std::shared_ptr<Bitmap> bar = std::make_shared<Bitmap>(4, 1, 0xFFFFFFFF);

    void SetUp() override {
        // The base has to run first, since it sets up the stage these objects are added to.
        TransitionTest::SetUp();
        Tilesheets::bg = std::make_shared<DisplayObject>();
        Tilesheets::bg->bitmap = picture;
        Tilesheets::bmp = std::make_shared<DisplayObject>();
        Tilesheets::bmp->bitmap = bar;
        Main::stageRef->addChild(Tilesheets::bg);
        Main::stageRef->addChild(Tilesheets::bmp);
    }
};

TEST_F(TransitionLoadingScreenTest, FadesWhileUncoveringThenLeavesTheStage) {
    auto bg = Tilesheets::bg;
    auto bmp = Tilesheets::bmp;
    Transition::start(Transition::screen<RecordingScreen<'B'>>());
    updates(19);
    EXPECT_EQ(bmp->alpha, 1) << "faded while covering";

    // The swap's own update is the first of the fade.
    updates(1);
    EXPECT_DOUBLE_EQ(bmp->alpha, 0.9);
    EXPECT_DOUBLE_EQ(bg->alpha, 0.9);

    // Ten subtractions of 0.1 from 1 leave 1.4e-16, still above 0: the bar
    // goes on the twelfth uncovering update, the first with alpha not above 0.
    updates(10);
    EXPECT_LT(bmp->alpha, 0);
    EXPECT_TRUE(Tilesheets::bmp);
    EXPECT_FALSE(picture->disposed());

    updates(1);
    EXPECT_EQ(Tilesheets::bmp, nullptr);
    EXPECT_EQ(Tilesheets::bg, nullptr);
    EXPECT_TRUE(picture->disposed());
    EXPECT_TRUE(bar->disposed());
    EXPECT_TRUE(Main::stageRef->children().empty());
    // The loading screen is gone before the strip, which still has several updates of uncovering
    // ahead.
    EXPECT_EQ(Transition::dir, Transition::OUT);
}

}  // namespace

namespace {

TEST_F(TransitionTest, TheStripIsTheOverlayPacksImageStretchedOverTheStage) {
    Assets::init();
    // The pack must exist before the start below, after which the strip's index has to match the
    // pack's.
    Tilesheets::createTileSheet(Tilesheets::OVERLAY, -1);
    Transition::start(Transition::screen<RecordingScreen<'B'>>());
    ASSERT_EQ(Transition::IMAGE_FLASH_STRIP, Tilesheets::overlay->getIndex("flash_strip"));
    // Equality alone would also hold if neither side had found the image.
    ASSERT_GE(Transition::IMAGE_FLASH_STRIP, 0);
    // Five updates bring progress, and so the alpha checked below, to 0.5.
    updates(5);
    Main::HUD_CANVAS->graphics.clear();
    Transition::draw();
    const auto& commands = Main::HUD_CANVAS->graphics.commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].texture, Tilesheets::overlay->image);
    ASSERT_EQ(commands[0].vertices.size(), 4u);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const Vertex& v : commands[0].vertices) {
        left = std::min(left, v.x), right = std::max(right, v.x);
        top = std::min(top, v.y), bottom = std::max(bottom, v.y);
        EXPECT_NEAR(v.a, 0.5, 1e-6);
    }
    EXPECT_LE(left, 0);
    EXPECT_GE(right, 1920);
    EXPECT_FLOAT_EQ(top, -3);
    EXPECT_GE(bottom, 1080);
    // The strip's tile has been flushed by draw() itself, so nothing waits in the pack for someone
    // else's flush.
    EXPECT_TRUE(Tilesheets::overlay->tileData.empty());
    Tilesheets::overlay = nullptr;
}

}  // namespace
