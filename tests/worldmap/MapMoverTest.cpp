#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "worldmap/MapLocation.h"
#include "worldmap/MapMover.h"
#include "worldmap/MapPlayer.h"
#include "worldmap/Mapport.h"
#include "worldmap/WorldMapTestSupport.h"

namespace {

class MapMoverTest : public WorldMapTest {
protected:
    std::shared_ptr<MapMover> guide(std::vector<FloatPoint> route, Float x = 1000, Float z = 1000) {
        auto g = std::make_shared<MapMover>(
            MapMover::Params{.wayPoints = std::move(route), .rigName = "mrb", .idleAnimation = "idle",
                             .moveAnimation = "run", .scale = 0.8, .dir = -1});
        Sprites::add(g, true, true, x, 0, z + 1);
        return g;
    }

    std::shared_ptr<Mapport> port(Float x, Float z, const std::shared_ptr<GameObject>& to) {
        auto p = std::make_shared<Mapport>();
        Sprites::add(p, true, false, x, 0, z);
        if (to) p->linkages = {to};
        p->start();
        return p;
    }

    static void run(const std::shared_ptr<MapMover>& g, int n) {
        for (int i = 0; i < n; ++i) g->update();
    }
};

// Without a token near it runs to the first waypoint and waits; a token
// within 240 sends it on; past the last point it enters it and goes.
TEST_F(MapMoverTest, WaitsForATokenAndLeavesAtTheEnd) {
    auto g = guide({{1200, 1000}, {1400, 1000}});
    EXPECT_FALSE(g->visible);
    EXPECT_EQ(g->state, Sprites::STATE_MOVING);
    EXPECT_EQ(g->distTimer, 50);
    run(g, 51);
    EXPECT_EQ(g->state, Sprites::STATE_ANTICIPATION);
    EXPECT_TRUE(g->visible);
    auto t = walkingToken(700, 1000);
    run(g, 5);
    EXPECT_EQ(g->state, Sprites::STATE_ANTICIPATION);
    EXPECT_EQ(g->facing, -1) << "looking at the token on its left, dir -1";
    t->x = g->x - 235;
    g->update();
    EXPECT_EQ(g->state, Sprites::STATE_MOVING);
    EXPECT_EQ(g->waypointCount, 1);
    t->x = g->x;
    for (int i = 0; i < 80 && g->state != Sprites::STATE_LEVEL_EXIT; ++i) g->update();
    ASSERT_EQ(g->state, Sprites::STATE_LEVEL_EXIT);
    run(g, 29);
    EXPECT_EQ(g->state, Sprites::STATE_LEVEL_EXIT);
    g->update();
    EXPECT_EQ(g->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_NEAR(g->x, 1400, 1);
}

// Back on the map the token comes out of its place after a moment; the
// guide, which starts on the same spot, waits hidden until it has, so it is
// never seen alone there in the hero's stead.
TEST_F(MapMoverTest, ComesOutWithTheToken) {
    auto t = token(1000, 1000);
    auto g = guide({{1200, 1000}});
    t->timer = MapPlayer::APPEAR_FRAME;
    run(g, 30);
    ASSERT_FALSE(t->takesInput());
    EXPECT_FALSE(g->visible);
    EXPECT_DOUBLE_EQ(g->x, 1000) << "not yet on its way";
    t->timer += 1;
    ASSERT_TRUE(t->takesInput());
    g->update();
    EXPECT_TRUE(g->visible);
    EXPECT_GT(g->x, 1000);
}

// It crosses at a registered harbour with a destination and, landed, does
// not take the way back; a harbour without a linkage is passed by.
TEST_F(MapMoverTest, CrossesAtRegisteredHarboursOnlyOnceEachWay) {
    auto south = std::make_shared<Mapport>();
    auto north = port(1400, 1000, south);
    Sprites::add(south, true, false, 1400, 0, 1400);
    south->linkages = {north};
    south->start();
    auto lonely = port(1160, 1000, nullptr);
    auto t = walkingToken(1000, 1000);  // a token near at every point
    auto g = guide({{1400, 1000}, {1400, 1600}});
    int frames = 0;
    while (g->state != Sprites::STATE_TRAVEL_WATER && frames++ < 200) g->update();
    ASSERT_EQ(g->state, Sprites::STATE_TRAVEL_WATER);
    EXPECT_GT(g->x, 1300) << "passed the harbour without a linkage";
    EXPECT_EQ(g->x, 1400);
    EXPECT_EQ(g->z, north->z + 40);
    EXPECT_EQ(g->target, south);
    EXPECT_FALSE(g->rigVisible);
    while (g->state == Sprites::STATE_TRAVEL_WATER && frames++ < 400) g->update();
    EXPECT_EQ(g->state, Sprites::STATE_ANTICIPATION);
    t->x = g->x;
    t->z = g->z;
    while (g->state != Sprites::STATE_LEVEL_EXIT && frames++ < 600) {
        g->update();
        EXPECT_NE(g->state, Sprites::STATE_TRAVEL_WATER) << "sent back across at frame " << frames;
        if (g->state == Sprites::STATE_TRAVEL_WATER) break;
    }
    EXPECT_EQ(g->state, Sprites::STATE_LEVEL_EXIT);
}

// The guide runs after the harbour boss's fall: the places the player has
// opened or finished stay open to walk back to while it runs (a padlock on
// them would read as a place never opened), and one the story has yet to
// open keeps its own padlock.
TEST_F(MapMoverTest, PadlocksNoOpenPlaceAndRefusesAnEmptyRoute) {
    Quests::LEVEL_ROBOTHEAD = 0;  // opened by the harbour boss, whose fall brings the guide
    Quests::LEVEL_PORT = 1;
    Quests::LEVEL_LIGHTHOUSE = 0;
    Quests::LEVEL_101 = 1;
    Quests::LEVEL_UBERTOWN = -1;
    for (const auto& [name, map] : std::vector<std::pair<const char*, const char*>>{
             {"robothead", "911"}, {"lighthouse", "903"}, {"101", "1"}, {"port", "905"}, {"ubertown", "909"}}) {
        auto l = std::make_shared<MapLocation>();
        (*l->properties)["Name"] = name;
        (*l->properties)["Map"] = map;
        Sprites::add(l, true, true, 200, 0, 200);
    }
    auto g = guide({{1200, 1000}});
    for (int frame = 0; frame < 5; ++frame) g->update();
    for (const auto& l : MapLocation::maplocations) EXPECT_EQ(l->lock != nullptr, l->name == "ubertown") << l->name;

    traces.clear();
    auto empty = guide({});
    EXPECT_EQ(empty->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_FALSE(traces.empty());
}

}  // namespace
