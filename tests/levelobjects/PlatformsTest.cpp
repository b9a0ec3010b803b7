/*
 * Checks platforms, moving platforms, moving blocks and conveyor belts by placing real objects on
 * a test map and stepping their update() by hand. Nothing advances on its own, so the expected
 * positions, states and tiles follow from the number of calls made. The objects share the static
 * Sprites and Map state, which is why tests that loop over cases clear and restart Sprites before
 * each one. Properties have to be in place before start(), and links before the first update(),
 * because the objects set themselves up from them there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/Anim.h"
#include "levelobjects/ConveyorBelt.h"
#include "levelobjects/MoveBlock.h"
#include "levelobjects/MovingPlatform.h"
#include "levelobjects/Platform.h"
#include "levelobjects/PlatformTrack.h"
#include "levelobjects/TraversalTestSupport.h"
#include "world/Utils.h"

namespace {

using PlatformsTest = TraversalTest;

TEST_F(PlatformsTest, PlatformWidthVisibilityAndGrowth) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> properties;
        bool keepTilesKey;
        Int target;
        bool visible;
        int growFrames;  // after a trigger, until the width is the target
    };
    // A tile is 80 px wide, so three give 240. The text "TRUE" hides a platform just as "false"
    // does, so the upper-case word does not count as true. A width that is absent or not a number
    // becomes 0, not one tile.
    const Case cases[] = {
        {"one tile", {}, true, 80, true, 0},
        {"three tiles", {{"Tiles wide", "3"}}, true, 240, true, 0},
        {"hidden, one tile", {{"Start visible[b]", "false"}}, true, 80, false, 29},
        {"hidden, three tiles", {{"Tiles wide", "3"}, {"Start visible[b]", "TRUE"}}, true, 240, false, 36},
        {"not a number", {{"Tiles wide", "wide"}}, true, 0, true, 0},
        {"absent key", {}, false, 0, true, 0},
    };
    for (const auto& c : cases) {
        Sprites::clearAll();
        Sprites::start();
        auto p = std::make_shared<Platform>();
        Sprites::add(p, true, false, 440, 720, 0);
        // A new platform already carries the one-tile default in its properties, so the absent-key
        // case has to erase it, and must do so before start() works out targetWidth.
        if (!c.keepTilesKey) p->properties->erase("Tiles wide");
        for (const auto& [k, v] : c.properties) (*p->properties)[k] = v;
        p->start();
        EXPECT_EQ(p->targetWidth, c.target) << c.what;
        EXPECT_EQ(p->visible, c.visible) << c.what;
        EXPECT_EQ(p->y, 720 - 1 - 80) << c.what;
        if (c.visible) {
            EXPECT_EQ(p->width, c.target) << c.what;
            EXPECT_EQ(p->height, 20) << c.what;
            continue;
        }
        EXPECT_EQ(p->width, 0) << c.what;
        EXPECT_EQ(p->height, 0) << c.what;
        p->update();
        EXPECT_EQ(p->width, 0) << c.what << ": hidden, it does not grow";
        p->linkageTrigger(nullptr);
        EXPECT_TRUE(p->visible);
        EXPECT_EQ(p->height, 20);
        int frames = 0;
        // Growth is not linear: 80 px take 29 frames, yet 240 px only 36. The limit of 100 ends
        // the loop if the width never lands exactly on the target.
        while (p->width != p->targetWidth && frames < 100) {
            p->update();
            ++frames;
        }
        EXPECT_EQ(frames, c.growFrames) << c.what;
        EXPECT_EQ(p->width, c.target) << c.what;
        p->linkageTrigger(nullptr);
        EXPECT_TRUE(p->visible) << c.what << ": it never hides again";
        EXPECT_EQ(p->alpha, 1) << c.what;
    }
}

TEST_F(PlatformsTest, PlatformDrawsItsCapsAtBothEnds) {
    pack->addImage("Platform", 3, 42, 20);
    pack->addImage("PlatformEnd", 4, 40, 20);
    auto p = place<Platform>(5, 8, {{"Tiles wide", "2"}, {"X offset", "40"}});
    EXPECT_EQ(p->x, 480);
    p->draw();
    ASSERT_EQ(pack->draws.size(), 3u);
    // Two tiles make 160 px, and the 42 px wide body image is stretched over all of it.
    EXPECT_DOUBLE_EQ(pack->draws[0].scaleX, 160 / 42.0);
    // Each cap is 40 px wide and lies inside the platform's ends: half the width less half a cap
    // is 80 - 20 = 60. The right cap is the same image mirrored by a scale of -1.
    EXPECT_EQ(pack->draws[1].x, 480 - 60);
    EXPECT_EQ(pack->draws[1].scaleX, 1);
    EXPECT_EQ(pack->draws[2].x, 480 + 60);
    EXPECT_EQ(pack->draws[2].scaleX, -1);
    EXPECT_EQ(pack->draws[1].y, p->y + 28 + 10 + p->z);
}

class MovingPlatformTest : public TraversalTest {
protected:
    // A platform at column 2 and its marker `dx` px to the right on the same
    // line once the platform has moved it.
    std::shared_ptr<MovingPlatform> platformWithRun(Float dx, std::map<std::string, std::string> properties = {}) {
        auto p = place<MovingPlatform>(2, 8, std::move(properties));
        // The first update adds height / 2 - 48 to the marker's y. For a visible platform of
        // height 58 that is 29 - 48 = -19, so the marker starts 19 px below the platform's y and
        // ends level with it.
        auto m = marker(p->x + dx, p->y - (p->height / 2 - 48));
        p->linkages = {m};
        markerObject = m;
        return p;
    }
    // The marker of the latest platformWithRun() call; a second call replaces it.
    std::shared_ptr<GameObject> markerObject;
};

TEST_F(MovingPlatformTest, LegsLastCeilingOfDistanceOverSpeed) {
    struct Case {
        Float distance;
        Int steps;
    };
    // At the default speed of 3, 240 px take exactly 80 steps. 250 / 3 is 83.3, rounded up to 84
    // steps, which cover 252 px and so pass the marker by 2.
    for (const Case c : {Case{240, 80}, Case{250, 84}}) {
        Sprites::clearAll();
        Sprites::start();
        auto p = platformWithRun(c.distance);
        const Float startX = p->x;
        p->update();  // sets up the run and moves once
        EXPECT_EQ(p->steps, c.steps);
        EXPECT_FALSE(markerObject->visible);
        EXPECT_EQ(p->target, markerObject);
        EXPECT_EQ(countInTable<PlatformTrack>(), 1);
        // The setup update was already the first step, so the leg needs only steps - 1 more.
        for (Int i = 1; i < c.steps; ++i) p->update();
        EXPECT_NEAR(p->x - startX, c.steps * 3.0, 1e-6) << "it turns " << c.steps * 3 - c.distance << " px past";
        // The turn belongs to the last update of the leg, so vx is reversed before the way back
        // begins.
        EXPECT_LT(p->vx, 0);
        // Both legs last the same number of steps, so the overshoot cancels out and does not build
        // up over repeated runs.
        for (Int i = 0; i < c.steps; ++i) p->update();
        EXPECT_NEAR(p->x, startX, 1e-6) << "and returns exactly";
        EXPECT_GT(p->vx, 0);
    }
}

TEST_F(MovingPlatformTest, SpeedsThatNeverArriveLeaveThePlatformStill) {
    // A leg's length is distance over speed, which for these values is infinite, negative or not a
    // number. The platform has to stay at rest instead of drifting or taking on a NaN position.
    for (const char* speed : {"0", "-3", "fast", "nan"}) {
        Sprites::clearAll();
        Sprites::start();
        auto p = platformWithRun(240, {{"Speed", speed}});
        const Float startX = p->x;
        for (int i = 0; i < 200; ++i) p->update();
        EXPECT_EQ(p->x, startX) << speed;
        EXPECT_EQ(p->vx, 0) << speed;
    }
    // Nor does a marker on the platform's own start point: no run, no jitter.
    Sprites::clearAll();
    Sprites::start();
    auto still = platformWithRun(0);
    still->update();
    // The position is sampled after the first update, so that only movement following the setup
    // counts as jitter.
    const Float x = still->x, y = still->y;
    for (int i = 0; i < 10; ++i) {
        still->update();
        EXPECT_EQ(still->x, x) << i;
        EXPECT_EQ(still->y, y) << i;
    }
    // Without a linkage it stays put; without its rail it still runs.
    auto alone = place<MovingPlatform>(5);
    alone->update();
    EXPECT_EQ(alone->target, nullptr);
}

TEST_F(MovingPlatformTest, AHiddenPlatformWaitsThirtyUpdatesAfterItsTrigger) {
    auto p = platformWithRun(240, {{"Start visible[b]", "no"}});
    EXPECT_FALSE(p->visible);
    EXPECT_EQ(p->width, 0);
    // Its marker moves by 0 / 2 - 48 with the hidden platform's height.
    const Float markerY = markerObject->y;
    p->update();
    EXPECT_EQ(markerObject->y, markerY - 48);
    const Float startX = p->x;
    // Updates spent hidden are not taken off the wait: after these ten, the full thirty still
    // follow the trigger.
    for (int i = 0; i < 10; ++i) p->update();
    EXPECT_EQ(p->x, startX);
    p->linkageTrigger(nullptr);
    EXPECT_EQ(p->width, 90);
    EXPECT_EQ(p->height, 58);
    // The size is complete at once and only the drawn scale starts small, unlike Platform, whose
    // width itself grows.
    EXPECT_EQ(p->xScale, 0.01);
    for (int i = 0; i < 29; ++i) p->update();
    EXPECT_EQ(p->x, startX);
    EXPECT_GT(p->vx, 0) << "it keeps its velocity while it waits";
    p->update();
    EXPECT_GT(p->x, startX) << "it first moves in its 30th update";
}

TEST_F(MovingPlatformTest, ARiderIsCarried) {
    auto p = platformWithRun(240);
    // No game loop runs here, so the list of solid sprites and its count are filled by hand, and
    // both have to agree.
    Sprites::solidSprites = {p};
    Sprites::numSolidSprites = 1;
    auto rider = std::make_shared<GameObject>();
    rider->width = 50;
    rider->height = 100;
    Sprites::add(rider, true, false, p->x, p->y - 29 + 8, 0);
    for (int i = 0; i < 20; ++i) {
        p->update();
        // Gravity is supplied by hand too; it keeps pressing the rider down onto the platform
        // while that moves sideways.
        rider->vy += 1;
        Sprites::move(rider.get(), 1);
    }
    EXPECT_EQ(rider->platform, p);
    EXPECT_NEAR(rider->x, p->x, 1e-6);
    // Its feet 5 to 8 px below the platform's top.
    EXPECT_GE(rider->y, p->y - 29 + 5 - 1e-6);
    EXPECT_LE(rider->y, p->y - 29 + 8 + 1e-6);
}

TEST_F(MovingPlatformTest, SparksComeFromTheRearOrBothEnds) {
    auto across = platformWithRun(240);
    across->update();
    // The count is taken after the setup update, so the difference holds just the sparks of one
    // ordinary moving frame.
    const int afterOne = countInTable<Anim>();
    across->update();
    EXPECT_EQ(countInTable<Anim>() - afterOne, 1);

    auto up = place<MovingPlatform>(10);
    // Setup shifts the marker only in y, by -19, so the run stays exactly vertical and has no rear
    // end: both ends give a spark.
    up->linkages = {marker(up->x, up->y - 200)};
    up->update();
    const int before = countInTable<Anim>();
    up->update();
    EXPECT_EQ(countInTable<Anim>() - before, 2);
}

class MoveBlockTest : public TraversalTest {
protected:
    std::shared_ptr<MoveBlock> blockWithTwoPositions(std::map<std::string, std::string> properties = {}) {
        auto b = place<MoveBlock>(5, 8, std::move(properties));
        // Column 10 has its centre at 10 * 80 + 40 = 840, five cells to the right of the block's
        // start at 440.
        b->linkages = {marker(10 * 80 + 40, b->y)};
        return b;
    }
};

TEST_F(MoveBlockTest, TwoPositionsCycleIn512FramesBlockingEachCell) {
    auto b = blockWithTwoPositions();
    EXPECT_EQ(b->state, Sprites::STATE_OFF);
    std::vector<int> solidAt;
    int frame = 0;
    for (; frame < 600; ++frame) {
        const Int before = b->state;
        b->update();
        // Entering the idle state is the moment the block turns solid. Recording only the change
        // gives one entry per stop, not one per idle frame.
        if (before != Sprites::STATE_IDLE && b->state == Sprites::STATE_IDLE) solidAt.push_back(frame + 1);
        if (frame + 1 == 16) {
            EXPECT_EQ(tile(5, 8), Map::TILE_INVISIBLE);
        }
        // One stop is 16 frames to appear, 180 idle and 60 until it stands at the next position,
        // 256 in all. Solid frames are therefore 16 and 256 + 16 = 272, and two stops close the
        // cycle at 512.
        if (frame + 1 == 256) {
            EXPECT_EQ(tile(5, 8), 0) << "the cell it left";
            EXPECT_EQ(b->x, 840);
        }
        if (frame + 1 == 272) {
            EXPECT_EQ(tile(10, 8), Map::TILE_INVISIBLE);
        }
        if (frame + 1 == 512) break;
    }
    EXPECT_EQ(solidAt, (std::vector<int>{16, 272}));
    EXPECT_EQ(b->position, 0);
    EXPECT_EQ(b->x, 440);
    EXPECT_EQ(b->state, Sprites::STATE_OFF);
    EXPECT_EQ(tile(10, 8), 0);
}

TEST_F(MoveBlockTest, IntervalsAlternateAndSomethingInTheWayKeepsItAway) {
    auto b = blockWithTwoPositions({{"Interval", "20"}, {"Return Interval", "40"}});
    auto body = addTarget(440, 719);
    // Appearing needs only 16 frames, so by now the block is just waiting for its cell to clear.
    // That is why a single update after the body has gone makes it solid.
    for (int i = 0; i < 100; ++i) b->update();
    EXPECT_EQ(b->state, Sprites::STATE_OFF) << "blocked by the body in its cell";
    EXPECT_EQ(tile(5, 8), 0);
    body->x = 2000;
    b->update();
    EXPECT_EQ(b->state, Sprites::STATE_IDLE);
    EXPECT_EQ(b->timer, 20);
    // 20 idle frames, 60 to change position and 16 to appear bring it to its second stop, where
    // the timer is loaded from "Return Interval" instead.
    for (int i = 0; i < 20 + 60 + 16; ++i) b->update();
    EXPECT_EQ(b->state, Sprites::STATE_IDLE);
    EXPECT_EQ(b->timer, 40);
    EXPECT_EQ(b->x, 840);
}

TEST_F(MoveBlockTest, AFirstCellWithATileMarks104AndRestoresThatTile) {
    setTile(5, 8, 90);
    auto b = blockWithTwoPositions();
    for (int i = 0; i < 16; ++i) b->update();
    EXPECT_EQ(tile(5, 8), Map::TILE_INVISIBLE_IN_WATER);
    for (int i = 16; i < 272; ++i) b->update();
    EXPECT_EQ(tile(5, 8), 90);
    // The choice of marker tile comes from the first cell and is kept, though the second cell
    // never held tile 90 itself.
    EXPECT_EQ(tile(10, 8), Map::TILE_INVISIBLE_IN_WATER);
    for (int i = 272; i < 512; ++i) b->update();
    EXPECT_EQ(tile(10, 8), 90) << "the first cell's tile goes into every cell it leaves";

    // Without linkages it never becomes solid.
    auto alone = place<MoveBlock>(15);
    for (int i = 0; i < 100; ++i) alone->update();
    EXPECT_EQ(tile(15, 8), 0);
    EXPECT_EQ(alone->state, Sprites::STATE_OFF);
}

TEST_F(PlatformsTest, ConveyorPushesGroundedBodiesOnly) {
    struct Case {
        const char* what;
        Int flag;
        const char* speed;
        Float expected;
    };
    const Case cases[] = {
        {"no flag", 0, "4", 4 * 14 / 15.0},
        {"flag 1 runs left", 1, "4", -4 * 14 / 15.0},
        {"negative speed on a left belt", 1, "-4", 4 * 14 / 15.0},
    };
    for (const auto& c : cases) {
        Sprites::clearAll();
        Sprites::start();
        Map::updateCell(Map::getCell(5, 8), 2, 0);
        auto belt = place<ConveyorBelt>(5, 8, {{"Speed", c.speed}}, c.flag);
        // The main player stands on the belt too, and rides it like any body.
        auto player = addPlayer(450);
        Sprites::player = player;
        auto body = addTarget(440, 719, Sprites::TEAM_ENEMIES, 10, 40, 40);
        body->alignment = 20;
        body->y = 719;
        belt->update();
        // The belt stores the plain speed, here 4, and Sprites::move() shifts a body by 14/15 of
        // it, about 3.73 px. The player has not been moved yet, so the factor is taken out again.
        EXPECT_NEAR(player->conveyorX, c.expected * 15 / 14, 1e-9) << c.what;
        Sprites::move(body.get());
        EXPECT_NEAR(body->x - 440, c.expected, 1e-9) << c.what;
    }
    // In the air nothing is set, and the push carried decays.
    auto belt = place<ConveyorBelt>(12);
    auto flier = addTarget(12 * 80 + 40, 600, Sprites::TEAM_ENEMIES, 10, 40, 200);
    flier->alignment = 20;
    flier->y = 700;
    flier->conveyorX = 3;
    Sprites::player = addPlayer(25 * 80);
    // Only the belt is updated, not the flier, so the 3 must remain: a belt that cleared or
    // replaced the push of airborne bodies would show here.
    belt->update();
    EXPECT_EQ(flier->conveyorX, 3);
    // Without a main player the belt only animates.
    auto grounded = addTarget(12 * 80 + 40, 719, Sprites::TEAM_ENEMIES, 10, 40, 40);
    grounded->alignment = 20;
    grounded->y = 719;
    Sprites::player = nullptr;
    // With the update made above, this belt has had four when its frame is checked.
    for (int i = 0; i < 3; ++i) belt->update();
    EXPECT_EQ(grounded->conveyorX, 0);
    EXPECT_EQ(belt->frame, 1);
}

}  // namespace
