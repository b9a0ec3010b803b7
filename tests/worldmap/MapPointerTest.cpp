#include <cmath>
#include <memory>

#include "world/Utils.h"
#include "worldmap/MapPointer.h"
#include "worldmap/MapSign.h"
#include "worldmap/MapSparkleWater.h"
#include "worldmap/WorldMapTestSupport.h"

namespace {

class MapPointerTest : public WorldMapTest {
protected:
    std::shared_ptr<GameObject> location;

    std::shared_ptr<MapPointer> pointer(Float x, Float z) {
        overlay->addImage("MapPointer", 7, 40, 50);
        pack->addImage("exclamation_mark", 9, 30, 70);
        location = std::make_shared<GameObject>();
        Sprites::add(location, true, false, x, 0, z);
        auto p = std::make_shared<MapPointer>(location);
        Sprites::add(p, true, true, x, 0, z);
        return p;
    }
};

// Screen coordinates clamped to the stage edge before the 40-pixel pull
// toward the first token; transparent within 300 pixels.
TEST_F(MapPointerTest, ClampedToTheScreenThenPulledTowardTheToken) {
    auto p = pointer(5000, 500);
    for (int i = 0; i < 61; ++i) p->update();
    EXPECT_EQ(p->x, 1895) << "no token yet: no pull";
    EXPECT_EQ(p->y, 540);
    EXPECT_LT(p->xScale, 5);
    auto t = walkingToken(4000, 500);  // straight to its left
    p->update();
    EXPECT_NEAR(p->x, 1855, 1e-9);
    EXPECT_NEAR(p->y, 540, 1e-9);
    EXPECT_NEAR(p->rotation, Utils::DEGREES_90, 1e-9);
    EXPECT_EQ(p->alpha, 1);
    t->x = 5000;
    t->z = 700;  // 120 pixels from the point 80 below the location
    p->update();
    EXPECT_EQ(p->alpha, 0);
}

TEST_F(MapPointerTest, DrawsOnTheHudAfterSixtyFramesUnlessPausedAndKeepsTheShift) {
    auto p = pointer(500, 500);
    walkingToken(500, 1500);
    for (int i = 0; i < 60; ++i) p->update();
    p->draw();
    EXPECT_TRUE(overlay->draws.empty());
    p->update();
    Game::paused = true;
    p->draw();
    EXPECT_TRUE(overlay->draws.empty());
    Game::paused = false;
    const Float y = p->y;
    p->draw();
    ASSERT_EQ(overlay->draws.size(), 1u);
    EXPECT_EQ(overlay->draws[0].index, 7);
    EXPECT_EQ(overlay->flushTargets.back(), Main::HUD_CANVAS.get());
    EXPECT_NEAR(p->y, y + 10, 1e-3) << "the token below: the mark sits 10 pixels nearer it, until the next update";
    ASSERT_FALSE(pack->draws.empty());
    EXPECT_EQ(pack->draws.back().index, 9);
}

// A token standing at the place: the arrow has faded, the exclamation mark
// still shows over the place, as its business still waits.
TEST_F(MapPointerTest, TheMarkStaysOverThePlaceWithTheTokenAtIt) {
    auto p = pointer(500, 500);
    walkingToken(500, 580);
    for (int i = 0; i < 61; ++i) p->update();
    EXPECT_EQ(p->alpha, 0) << "the arrow";
    p->draw();
    ASSERT_FALSE(pack->draws.empty());
    EXPECT_EQ(pack->draws.back().index, 9);
    EXPECT_EQ(pack->draws.back().alpha, 1);
}

TEST_F(MapPointerTest, TheWaterSparkleCirclesAndPulsesWithoutTheBaseUpdate) {
    auto s = std::make_shared<MapSparkleWater>();
    Sprites::add(s, false, true, 100, 0, 100);
    const Float phase = s->cos;
    EXPECT_EQ(phase, std::floor(phase));
    EXPECT_LT(phase, 5);
    const Float x = s->x, y = s->y;
    s->invincible = 3;
    s->update();
    EXPECT_NEAR(s->x, x + std::cos(phase), 1e-12);
    EXPECT_NEAR(s->y, y + std::sin(phase), 1e-12);
    EXPECT_NEAR(s->alpha, std::cos(phase) * 0.5 + 0.5, 1e-12);
    EXPECT_EQ(s->invincible, 3) << "the base update does not run";
}

// A location on the screen keeps its name on a board under its pad: the
// arrow and its exclamation mark stay above the board wherever the token
// comes from, so the name reads.
TEST_F(MapPointerTest, OverALocationOnTheScreenItKeepsOffTheNameBoard) {
    const Float lx = 960, lz = 400;
    auto p = pointer(lx, lz);
    for (const auto& [tx, tz] : {std::pair{960.0, 1500.0}, {1500.0, 1400.0}, {300.0, 1300.0}, {1900.0, 420.0},
                                 {960.0, -600.0}}) {
        SCOPED_TRACE(std::to_string(tx) + ", " + std::to_string(tz));
        auto t = walkingToken(tx, tz);
        for (int i = 0; i < 100; ++i) p->update();
        overlay->draws.clear();
        pack->draws.clear();
        p->draw();
        ASSERT_FALSE(overlay->draws.empty());
        ASSERT_FALSE(pack->draws.empty());
        const auto& arrow = overlay->draws.back();
        const auto& mark = pack->draws.back();
        const Float boardTop = location->y + location->z + MapSign::BELOW - MapSign::HALF_HEIGHT;
        EXPECT_LT(arrow.y + 25 * arrow.scaleY, boardTop);
        // The mark is turned by a hair, so it hangs from its top corner.
        EXPECT_LT(mark.y + 70 * mark.scaleY, boardTop);
        t->clear();
        MapPlayer::mapplayers.clear();
    }
}

}  // namespace
