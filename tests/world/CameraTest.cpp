#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Main.h"
#include "platform/DisplayObject.h"
#include "quests/Conversation.h"
#include "world/Map.h"
#include "world/WorldTestSupport.h"

namespace {

class CameraTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // 4800 by 2400 pixels: the frame can move 2880 across and 1320 down.
        Map::init(60, 30);
        Map::cameraStart();
        Map::scale = FloatPoint{1, 1};
        // The world layer's zoom eases toward the camera's: a layer of its
        // own, so no zoom another case left reaches this one.
        Main::PARENT = std::make_shared<DisplayObject>();
        Map::screenLockedTop = Map::screenLockedBottom = Map::screenLockedLeft = Map::screenLockedRight = -1;
        Game::TWO_PLAYERS = false;
        for (auto& c : Controls::controllers) {
            if (!c) c = std::make_shared<Controller>();
            c->RIGHT_ANALOG = FloatPoint{0, 0};
        }
    }
    void TearDown() override {
        Map::cameraStart();
        Game::TWO_PLAYERS = false;
        for (auto& c : Controls::controllers) c->RIGHT_ANALOG = FloatPoint{0, 0};
        WorldTest::TearDown();
    }
    static std::shared_ptr<GameObject> target(Float x, Float y, Float z = 0) {
        auto o = std::make_shared<GameObject>();
        o->x = x;
        o->y = y;
        o->z = z;
        Map::cameraTargets.push_back(o);
        return o;
    }
};

TEST_F(CameraTest, FramesOneTargetAndEasesAFraction) {
    target(1000, 800);
    Map::updateCamera();
    EXPECT_DOUBLE_EQ(Map::camX, 40);
    EXPECT_DOUBLE_EQ(Map::camY, 152);
    EXPECT_DOUBLE_EQ(Map::cameraLeft, 40.0 / 25);
    // Both vertical locks -1: the top edge ends at -1.
    EXPECT_DOUBLE_EQ(Map::cameraTop, -1);
}

TEST_F(CameraTest, FramesTheBoxOfAllTargets) {
    target(0, 100);
    target(2000, 100);
    Map::updateCamera();
    EXPECT_DOUBLE_EQ(Map::camX, 1000 - 960);

    Map::cameraStart();
    Map::inTown = 1;
    target(0, 0, 100);
    target(0, 0, 500);
    target(0, 0, 300);
    Map::updateCamera();
    EXPECT_DOUBLE_EQ(Map::camY, 300 - 648);
}

TEST_F(CameraTest, ALevellingUpPlayerIsFramedAlone) {
    target(0, 100);
    target(4000, 100);
    auto player = std::make_shared<GameObject>();
    player->x = 3000;
    player->y = 700;
    player->state = Sprites::STATE_LEVEL_UP;
    Sprites::player = player;
    Map::updateCamera();
    EXPECT_DOUBLE_EQ(Map::camX, 3000 - 960);
    EXPECT_DOUBLE_EQ(Map::camY, 700 - 648);
}

TEST_F(CameraTest, LocksBoundTheTargetOnlyWhenUsed) {
    Map::screenLockedLeft = 500;
    target(700, 100);
    Map::updateCamera(-1, 10, 0, true);
    EXPECT_DOUBLE_EQ(Map::camX, 500);
    Map::updateCamera(-1, 10, 0, false);
    EXPECT_DOUBLE_EQ(Map::camX, -260);
}

// A lock beyond the grid (a level file may give any number) holds the frame
// where it still lies over the grid, not off the level with the players kept
// inside it; a lock on the grid holds as given, and -1 is no lock.
TEST_F(CameraTest, LocksBeyondTheGridHoldTheFrameOverIt) {
    const Int FAR = 2000000000;
    const struct {
        Int top, bottom, left, right;
        Float x, y;
        Float left_, top_;  // where the frame settles
    } cases[] = {
        {-1, 1320, FAR, -1, 1000, 2000, 2880, 1320},
        {-1, 1320, -1, -FAR, 4000, 2000, 0, 1320},
        {FAR, FAR, 0, FAR, 500, 300, 0, 1320},
        {0, -FAR, 100, 2000, 600, 2300, 100, 0},
        {0, 1320, -1, -1, 1000, 1200, 40, 1200 - 648},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << " " << c.bottom << " " << c.left << " " << c.right);
        Map::cameraStart();
        Map::cameraLeft = Map::cameraTop = 0;
        Map::screenLockedTop = c.top;
        Map::screenLockedBottom = c.bottom;
        Map::screenLockedLeft = c.left;
        Map::screenLockedRight = c.right;
        auto o = target(c.x, c.y);
        for (int i = 0; i < 1000; ++i) Map::updateCamera();
        EXPECT_NEAR(Map::cameraLeft, c.left_, 0.01);
        EXPECT_NEAR(Map::cameraTop, c.top_, 0.01);
        // The level's own values are kept, for the editor to write back.
        EXPECT_EQ(Map::screenLockedLeft, c.left);
    }
    EXPECT_EQ(Map::lockOnGrid(-1, true), -1);
    Map::init(10, 5);
    EXPECT_EQ(Map::lockOnGrid(400, true), 0) << "a grid narrower than the stage";
    EXPECT_EQ(Map::lockOnGrid(400, false), 0);
}

// While a talk frames its speaker, the aim moves by the least that keeps
// the other objects it wants seen on the stage, a margin from the sides and
// clear of the letterbox bars; one that cannot join them is left out, and
// the locks still have the last word.
TEST_F(CameraTest, ATalkKeepsItsSpeakersAndPlayersInSightAsFarAsTheyFit) {
    struct Case {
        const char* what;
        FloatPoint other;
        Float camX, camY;
    };
    Map::screenLockedTop = -2000;
    Map::screenLockedBottom = 4000;
    const Float halfWidth = 960 - 40, halfHeight = 540 - Conversation::BAR_HEIGHT - 40;
    const Case cases[] = {
        {"alone", {1000, 800}, 40, 152},
        {"a player far right", {2200, 800}, 2200 - 960 - halfWidth, 152},
        {"a player far left", {-200, 800}, -200 - 960 + halfWidth, 152},
        {"a player far below", {1000, 1300}, 40, 1300 - 540 - halfHeight},
        {"a player too far to join", {4000, 800}, 40, 152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Map::cameraStart();
        auto speaker = target(1000, 800);
        auto other = std::make_shared<GameObject>();
        other->x = c.other.x;
        other->y = c.other.y;
        Map::cameraKeepInView = {speaker, other};
        Map::updateCamera();
        EXPECT_DOUBLE_EQ(Map::camX, c.camX);
        EXPECT_DOUBLE_EQ(Map::camY, c.camY);
    }
    Map::cameraKeepInView[1]->x = 2200;
    Map::screenLockedRight = 100;
    Map::updateCamera();
    EXPECT_DOUBLE_EQ(Map::camX, 100);
}

TEST_F(CameraTest, ZoomEasesTowardItsTarget) {
    target(0, 0);
    Map::updateCamera(1.1, 10);
    EXPECT_DOUBLE_EQ(Map::scale.x, 1.01);
    EXPECT_DOUBLE_EQ(Map::scale.y, 1.01);
}

TEST_F(CameraTest, RightSticksLookAheadForOnePlayerOnly) {
    target(1000, 800);
    Map::screenLockedTop = 0;
    Map::screenLockedBottom = 1000;
    Controls::controllers[0]->RIGHT_ANALOG = FloatPoint{1, 0.5};
    Map::updateCamera();
    const Float oneEase = 40.0 / 25;
    EXPECT_DOUBLE_EQ(Map::cameraLeft, oneEase + 5);
    Map::cameraLeft = 0;
    Map::cameraTop = 0;
    Game::TWO_PLAYERS = true;
    Map::updateCamera();
    EXPECT_DOUBLE_EQ(Map::cameraLeft, oneEase);
}

TEST_F(CameraTest, TargetsAreRemovedByIdentity) {
    auto a = target(0, 0);
    auto b = target(10, 0);
    Map::cameraTargets.push_back(a);
    EXPECT_TRUE(Map::cameraTargetsContains(a.get()));
    Map::removeFromCameraTargets(a.get());
    EXPECT_FALSE(Map::cameraTargetsContains(a.get()));
    ASSERT_EQ(Map::cameraTargets.size(), 1u);
    EXPECT_EQ(Map::cameraTargets[0], b);
}

TEST_F(CameraTest, SnapFollowAndFocusClampToTheLevel) {
    Map::cameraLimitRight = 4000;
    Map::cameraLimitY = 2000;
    auto o = std::make_shared<GameObject>();
    o->x = 100;
    o->y = 1900;
    Map::snapCameraToSprite(o.get());
    EXPECT_DOUBLE_EQ(Map::cameraLeft, 0);
    EXPECT_DOUBLE_EQ(Map::cameraTop, 2000 - 1080);
    Map::focusCameraOnSprite(o.get());
    EXPECT_DOUBLE_EQ(Map::cameraLeft, 100 - 960);
    o->x = 3900;
    Map::cameraLeft = 0;
    Map::followCameraOnSprite(o.get());
    EXPECT_DOUBLE_EQ(Map::cameraLeft, (3900 - 960) / 15.0);
    Map::followCameraOnSprite(nullptr);
}

}  // namespace
