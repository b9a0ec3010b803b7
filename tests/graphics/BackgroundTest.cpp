/*
 * Checks what Background sends to the texture packs without rendering anything: the packs are
 * recording doubles that keep each draw and flush. The fixture installs one pack for backgrounds
 * and one for overlays, both with images of known size. A test then picks a place, lets
 * Background::start() look up image indices and build the layer lists, calls one drawing function
 * and reads the recorded positions. The lists, image indices, camera and packs are static state
 * shared by all tests, so each test starts from SetUp() and TearDown() empties them again.
 */
#include "graphics/Background.h"

#include <cmath>

#include "graphics/BackgroundLayer.h"
#include "graphics/ForegroundLayer.h"
#include "graphics/GroundLayer.h"
#include "platform/Graphics.h"
#include "ui/Ink.h"
#include "world/WorldTestSupport.h"

namespace {

// Records the extra flags of every flush as well.
class FlagRecordingPack : public RecordingPack {
public:
    // One entry per flush in call order, so its size also shows how many flushes there were.
    std::vector<Int> flushFlags;
    void drawTileData(const std::shared_ptr<DisplayObject>& target = nullptr, Int extraFlags = 0) override {
        flushFlags.push_back(extraFlags);
        RecordingPack::drawTileData(target, extraFlags);
    }
};

class BackgroundTest : public WorldTest {
protected:
    std::shared_ptr<FlagRecordingPack> bg = std::make_shared<FlagRecordingPack>();
    std::shared_ptr<FlagRecordingPack> overlay = std::make_shared<FlagRecordingPack>();

    void SetUp() override {
        WorldTest::SetUp();
        // Pack records hold the packed size: the image plus a one-pixel ring.
        bg->addImage("bg0", 0, 1922, 1082);
        // Layers work with the size without the ring, so bg1 counts as 1002 - 2 = 1000 wide, and
        // neighbouring copies in the tests below are 1000 apart.
        bg->addImage("bg1", 1, 1002, 402);
        bg->addImage("bg2", 2, 802, 302);
        bg->addImage("townGround", 3, 402, 202);
        bg->addImage("townGroundEnd", 4, 102, 202);
        bg->addImage("stars_parralax", 5, 502, 502);
        bg->addImage("stars", 6, 502, 502);
        // Each near image gets a width of its own, 300 + k without the ring, so that a wrong image
        // in a row shows up as a wrong x in the next one.
        for (Int k = 0; k <= 8; ++k) overlay->addImage("fg" + std::to_string(k), 10 + k, 302 + k, 202);
        overlay->addImage("SmokeCircle", 20, 492, 302);
        overlay->addImage("overlay", 21, 482, 272);
        overlay->addImage("ink", 22, 202, 202);
        Tilesheets::background = bg;
        Tilesheets::overlay = overlay;
        Map::screenLockedLeft = -1;
        Map::screenLockedBottom = -1;
        Map::scale = {1, 1};
        Game::shakeY = 0;
        Ink::inks.clear();
    }

    void TearDown() override {
        // The packs must be gone before start() runs, because start() takes the image indices from
        // whatever packs are installed.
        Tilesheets::background = nullptr;
        Tilesheets::overlay = nullptr;
        Ink::inks.clear();
        Map::place = 0;
        Map::inTown = 0;
        Background::start();  // no packs: every image -1, lists of place 0 with no images
        // Cleared after start(), which has just filled both lists again for place 0. The ground
        // list needs no clearing, as place 0 has no ground strips.
        BackgroundLayer::backgroundlayers.clear();
        ForegroundLayer::foregroundlayers.clear();
        WorldTest::TearDown();
    }

    // The place has to be set before start(), which chooses the layers by it. Tests that replace a
    // pack must do so before calling this, or the indices still belong to the old pack.
    void startAt(Int place, Int inTown = 0) {
        Map::place = place;
        Map::inTown = inTown;
        Background::start();
    }
};

TEST_F(BackgroundTest, FarLayerPositionsFollowTheCamera) {
    struct Case {
        Int yOffset, yAnchor, parallaxY;
        Float cameraLeft, cameraTop;
        Float firstX, y;
    } cases[] = {
        {0, -1, -1, 0, 0, 0, 1080},       // four copies from the left edge, standing on the bottom
        {0, -1, -1, 800, 0, -100, 1080},  // 800 / 8 further left
        {0, 175, -1, 0, 0, 0, 175},       // anchored to a world y
        {0, 175, -1, 0, 100, 0, 75},      //   and moving with the camera
        {-500, 0, 5, 0, 100, 0, 380},     // star layer: 0 - 100 + 500 - 100 / 5
        {300, -1, -1, 0, 50, 0, 780},     // raised; no vertical movement without an anchor
    };
    startAt(900);
    // The pack does hold bg0, so the backdrop is switched off by hand. Otherwise it would be the
    // first draw and shift the four copies by one.
    Background::IMAGE_BG0 = -1;
    for (const Case& c : cases) {
        BackgroundLayer::backgroundlayers.clear();
        // The second argument is the parallax divisor: with the camera at 800 the layer moves 800
        // / 8 = 100 to the left, giving copies at -100, 900, 1900 and 2900.
        Background::add("bg1", 8, 0, c.yOffset, c.yAnchor, c.parallaxY);
        Map::cameraLeft = c.cameraLeft;
        Map::cameraTop = c.cameraTop;
        bg->draws.clear();
        Background::draw();
        ASSERT_EQ(bg->draws.size(), 4u);
        for (Int i = 0; i < 4; ++i) {
            const auto& d = bg->draws[static_cast<std::size_t>(i)];
            EXPECT_DOUBLE_EQ(d.x, c.firstX + 1000 * i) << "copy " << i << " yAnchor " << c.yAnchor;
            EXPECT_DOUBLE_EQ(d.y, c.y) << "yAnchor " << c.yAnchor << " cameraTop " << c.cameraTop;
            EXPECT_EQ(d.alignment, 12);
        }
    }
}

TEST_F(BackgroundTest, DrawPutsTheBackdropFirstAndAlwaysFlushes) {
    startAt(0);
    Background::draw(0.5, 0.6, 0.7);
    ASSERT_EQ(bg->draws.size(), 9u);  // backdrop, then 4 copies of bg1 and of bg2
    EXPECT_EQ(bg->draws[0].index, 0);
    EXPECT_EQ(bg->draws[0].alignment, 0);
    // Draws 1 and 8 are the first copy of bg1 and the last of bg2, so the colour is seen to reach
    // both layers. Draw 5 is the first bg2, and draw 6 follows at its width, 802 - 2 = 800.
    EXPECT_DOUBLE_EQ(bg->draws[1].red, 0.5);
    EXPECT_DOUBLE_EQ(bg->draws[8].blue, 0.7);
    EXPECT_EQ(bg->draws[5].index, 2);
    EXPECT_DOUBLE_EQ(bg->draws[6].x, 800);
    EXPECT_EQ(bg->flushes, 1);

    Tilesheets::background = std::make_shared<FlagRecordingPack>();
    startAt(900);  // no backdrop, no layers: still one flush
    auto empty = std::static_pointer_cast<FlagRecordingPack>(Tilesheets::background);
    Background::draw();
    EXPECT_TRUE(empty->draws.empty());
    EXPECT_EQ(empty->flushes, 1);
}

TEST_F(BackgroundTest, PlaceTableBuildsItsLayers) {
    startAt(0);
    EXPECT_EQ(BackgroundLayer::backgroundlayers.size(), 2u);
    EXPECT_DOUBLE_EQ(BackgroundLayer::backgroundlayers[0].parallax, -8);
    EXPECT_EQ(BackgroundLayer::backgroundlayers[0].width, 1000);
    ASSERT_EQ(ForegroundLayer::foregroundlayers.size(), 60u);
    EXPECT_EQ(ForegroundLayer::foregroundlayers[7].image, overlay->getIndex("fg2"));
    EXPECT_TRUE(GroundLayer::groundlayers.empty());

    startAt(906, 1);
    ASSERT_EQ(GroundLayer::groundlayers.size(), 2u);
    EXPECT_EQ(GroundLayer::groundlayers[1].image, 4);
    // The packed height of 202 less the ring.
    EXPECT_EQ(GroundLayer::groundlayers[1].height, 200);
    EXPECT_EQ(BackgroundLayer::backgroundlayers[0].xOffset, 1700);
    EXPECT_EQ(BackgroundLayer::backgroundlayers[1].yAnchor, 210);

    startAt(934, 1);
    ASSERT_EQ(BackgroundLayer::backgroundlayers.size(), 10u);
    EXPECT_EQ(BackgroundLayer::backgroundlayers[4].yOffset, -2000);
    EXPECT_EQ(BackgroundLayer::backgroundlayers[5].parallaxY, 100);

    startAt(930);  // places without a row of their own get the two far layers
    EXPECT_EQ(BackgroundLayer::backgroundlayers.size(), 2u);
    EXPECT_TRUE(ForegroundLayer::foregroundlayers.empty());

    // A pack without an image gives -1 and width -2; such layers draw nothing.
    Tilesheets::background = std::make_shared<FlagRecordingPack>();
    startAt(1);
    EXPECT_EQ(BackgroundLayer::backgroundlayers[2].image, -1);
    EXPECT_EQ(BackgroundLayer::backgroundlayers[2].width, -2);
}

TEST_F(BackgroundTest, NearLayersRunTwiceAsFastEndToEnd) {
    startAt(0);
    Map::screenLockedLeft = 0;
    Map::cameraLeft = 100;
    Map::cameraTop = 40;
    Game::shakeY = 3;
    Map::scale = {1.5, 1.5};
    Background::drawForeGround();
    ASSERT_EQ(overlay->draws.size(), 60u);
    // The camera stands at 100 and the layer moves by twice that. The following layers start where
    // the one before ends, 301 and then 302 further on; the map scale of 1.5 changes the drawn
    // size but not these distances.
    EXPECT_NEAR(overlay->draws[0].x, -200.01, 1e-9);
    EXPECT_NEAR(overlay->draws[1].x, -200.01 + 301, 1e-9);  // fg1 is 301 wide
    EXPECT_NEAR(ForegroundLayer::foregroundlayers[2].x, -200.01 + 301 + 302, 1e-9);
    // Camera top and shake both lift the layer: 1080 - 40 - 3 = 1037.
    EXPECT_DOUBLE_EQ(overlay->draws[0].y, -1 + 1080 + 1 - 40 - 3);
    EXPECT_DOUBLE_EQ(overlay->draws[0].scaleX, 1.5);
    EXPECT_EQ(overlay->draws[0].alignment, 12);
    EXPECT_EQ(overlay->flushes, 1);

    startAt(901, 1);  // gaps: fg7 then fg8 starts 100 earlier than fg7's end
    Map::cameraLeft = 0;
    Map::screenLockedLeft = -1;
    overlay->draws.clear();
    Background::drawForeGround();
    EXPECT_NEAR(overlay->draws[1].x - overlay->draws[0].x, 307 - 100, 1e-9);
}

TEST_F(BackgroundTest, GroundStripsOnlyInTowns) {
    startAt(901, 1);
    Background::drawGround();
    ASSERT_EQ(bg->draws.size(), 7u);
    for (Int i = 0; i < 7; ++i) {
        // The strip is 402 - 2 = 400 wide but the step is 399, so neighbours overlap by one pixel:
        // 0, 399, 798 and so on.
        EXPECT_DOUBLE_EQ(bg->draws[static_cast<std::size_t>(i)].x, 399 * i);
        EXPECT_DOUBLE_EQ(bg->draws[static_cast<std::size_t>(i)].y, 80);
        EXPECT_EQ(bg->draws[static_cast<std::size_t>(i)].alignment, 9);
    }
    EXPECT_EQ(bg->flushes, 1);

    startAt(906, 1);  // the end piece lies over the first copy
    bg->draws.clear();
    Background::drawGround();
    ASSERT_EQ(bg->draws.size(), 5u);
    EXPECT_EQ(bg->draws[4].index, 4);
    EXPECT_DOUBLE_EQ(bg->draws[4].x, 0);

    // Only the flag changes and start() is not called again, so the ground list is still filled.
    // This shows that drawGround() reads the flag on each call, and unlike draw() it then skips
    // the flush as well.
    Map::inTown = 0;
    bg->draws.clear();
    bg->flushes = 0;
    Background::drawGround();
    EXPECT_TRUE(bg->draws.empty());
    EXPECT_EQ(bg->flushes, 0);
}

TEST_F(BackgroundTest, SmokePuffsCircleAndWrap) {
    startAt(0);
    ASSERT_EQ(Background::smokeArray.size(), 6u);
    EXPECT_DOUBLE_EQ(Background::smokeArray[5].x, 2450);
    EXPECT_DOUBLE_EQ(Background::smokeArray[1].y, 780);
    EXPECT_DOUBLE_EQ(Background::smokeArray[1].angle, 1);

    // A single puff at x 0 replaces the six, so its path can be counted by hand.
    Background::smokeArray = {BackgroundSmoke(0, 980)};
    Background::drawSmoke();
    ASSERT_EQ(overlay->draws.size(), 1u);
    EXPECT_DOUBLE_EQ(overlay->draws[0].x, -100);
    EXPECT_DOUBLE_EQ(overlay->draws[0].y, 980);
    EXPECT_EQ(overlay->draws[0].alignment, 20);
    EXPECT_EQ(overlay->flushes, 1);

    // Each update moves the puff one pixel left. After 245 updates it is exactly on the bound and
    // stays; the next one takes it past the bound and it reappears at 2164, while the angle goes
    // on growing by 0.02 without a reset.
    for (int i = 0; i < 245; ++i) Background::update();
    EXPECT_DOUBLE_EQ(Background::smokeArray[0].x, -245);  // not yet below -245
    Background::update();
    EXPECT_DOUBLE_EQ(Background::smokeArray[0].x, 2164);
    EXPECT_NEAR(Background::smokeArray[0].angle, 246 * 0.02, 1e-9);

    // Without the smoke image nothing is drawn or flushed.
    Background::IMAGE_SMOKE = -1;
    overlay->flushes = 0;
    Background::drawSmoke();
    EXPECT_EQ(overlay->flushes, 0);
}

TEST_F(BackgroundTest, OverlayUsesTheOverlayBlendAndInkWaitsForItsDelay) {
    startAt(0);
    Ink::inks.clear();
    // The waiting splat is added first, so finding the ready one as the second draw shows that a
    // delay skips only its own splat and does not end the loop.
    auto waiting = Ink::add();
    waiting->delay = 1;
    auto ready = Ink::add();
    ready->x = 300;
    ready->y = 200;
    ready->alpha = 0.5;
    ready->rotation = 1.25;
    ready->scale = 0.8;
    ready->delay = 0;

    Background::drawOverlay();
    ASSERT_EQ(overlay->draws.size(), 2u);
    EXPECT_EQ(overlay->draws[0].index, 21);
    // Without its ring the image is 480 by 270; four times that is 1920 by 1080, the size of the
    // backdrop.
    EXPECT_DOUBLE_EQ(overlay->draws[0].scaleX, 4);
    EXPECT_EQ(overlay->draws[0].alignment, 9);
    // The one flush falls between the overlay and the ink, so the blend flag applies to the
    // overlay alone. The ink drawn afterwards needs a later flush from elsewhere.
    ASSERT_EQ(overlay->flushFlags.size(), 1u);
    EXPECT_EQ(overlay->flushFlags[0], Graphics::TILE_BLEND_OVERLAY);
    EXPECT_EQ(overlay->draws[1].index, 22);
    EXPECT_DOUBLE_EQ(overlay->draws[1].alpha, 0.5);
    EXPECT_DOUBLE_EQ(overlay->draws[1].rotation, 1.25);
    EXPECT_DOUBLE_EQ(overlay->draws[1].scaleY, 0.8);
    EXPECT_EQ(overlay->draws[1].alignment, 48);
    EXPECT_EQ(overlay->tileData.size(), 3u);  // the splat stays queued

    // With neither image nor ink there is no flush either, even though the splat from above was
    // left in the queue.
    Background::IMAGE_OVERLAY = -1;
    Ink::inks.clear();
    overlay->draws.clear();
    overlay->flushFlags.clear();
    Background::drawOverlay();
    EXPECT_TRUE(overlay->draws.empty());
    EXPECT_TRUE(overlay->flushFlags.empty());
}

}  // namespace
