#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "platform/Assets.h"
#include "quests/Quests.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/runtime/Rig.h"
#include "ui/NewLocation.h"
#include "ui/PlaceName.h"
#include "ui/ProgressBar.h"
#include "world/GameObject.h"
#include "world/Levels.h"
#include "world/ShippedLevels.h"
#include "world/WorldTestSupport.h"

namespace {

class BannersTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(Assets::init());
        Quests::resetQuests("bannertest");
        Game::currentArea = 1;
        Game::currentLevelSet = 2;
    }
};

TEST_F(BannersTest, TheProgressBarPicksItsSkeletonByTheSetsValueAndRunsItsCourse) {
    const struct {
        Int value;
        const char* skeleton;
    } cases[] = {{1, "distanceBarDiamond"}, {0, "distanceBar"}, {-1, "distanceBar"}};
    for (const auto& c : cases) {
        Quests::setByName("LEVEL_102", c.value);
        ProgressBar bar(2);
        EXPECT_EQ(bar.rig->skeletonData->name.value_or(""), c.skeleton) << c.value;
    }

    Quests::setByName("LEVEL_102", 1);
    ProgressBar bar(3);
    EXPECT_EQ(bar.rig->currentAnimation(), "intro");
    for (int i = 0; i < 60; ++i) bar.update();
    EXPECT_EQ(bar.y, -300);  // waits above the screen for 60 updates
    EXPECT_EQ(bar.rig->currentAnimation(), "3") << "the marker walks as the bar comes";
    bar.update();
    EXPECT_DOUBLE_EQ(bar.y, -300 + 300.0 / 7);
    for (int i = 61; i < 290; ++i) bar.update();
    EXPECT_EQ(bar.state, ProgressBar::LEAVING);
    for (int i = 0; i < 120; ++i) bar.update();
    EXPECT_EQ(bar.state, ProgressBar::LEAVING);
    bar.update();  // the 121st update after leaving began
    EXPECT_EQ(bar.state, Overlay::FINISHED);
    bar.clear();

    // A level beyond the art: traced and skipped, the bar runs on.
    ProgressBar far(9);
    for (int i = 0; i < 120; ++i) far.update();
    EXPECT_TRUE(traced("no animation 9"));
    EXPECT_EQ(far.state, ProgressBar::SHOWING);
}

// Once the bar has slid in and rests on screen, its marker stands over the
// stop of the map the player is on, and stays there until the bar leaves.
// (It used to rest a second over the previous map's stop before walking on,
// which a player on map 2 read as "map 1".)
TEST_F(BannersTest, TheRestingBarsMarkerStandsOverTheCurrentMap) {
    auto markerX = [](ProgressBar& bar) { return bar.rig->getBonePosition("marker").value_or(FloatPoint{}).x; };
    for (Int level = 2; level <= 5; ++level) {
        SCOPED_TRACE("map " + std::to_string(level));
        // Where the marker stands over this map's stop, and over the last one.
        auto stop = [](Int n) {
            ProgressBar pose(n);
            pose.rig->anim(std::to_string(n) + "loop", true, true);
            pose.update();
            const Float x = pose.rig->getBonePosition("marker").value_or(FloatPoint{}).x;
            pose.clear();
            return x;
        };
        const Float here = stop(level), last = stop(level - 1);
        ASSERT_GT(here - last, 100);
        ProgressBar bar(level);
        int rested = 0;
        while (bar.state == ProgressBar::SHOWING) {
            bar.update();
            if (bar.y < -6) continue;  // the bar is still sliding in
            ++rested;
            ASSERT_NEAR(markerX(bar), here, 2) << "update " << bar.timer << ", the bar at " << bar.y;
        }
        EXPECT_GT(rested, 150);
        bar.clear();
    }
}

// The bar has a stop for each map of the set, up to the one holding its
// ruby exit: three for a set of three maps, not the five of a full set.
TEST_F(BannersTest, TheProgressBarShowsOneStopPerMapOfTheSet) {
    const auto sets = shipped::levelSetsOnTheMaps();
    ASSERT_TRUE(sets.count({1, 5}));
    for (const auto& [area, set] : sets) {
        const auto maps = shipped::mapsOf(area, set);
        SCOPED_TRACE("level set " + std::to_string(area) + "-" + std::to_string(set));
        Game::currentArea = area;
        Game::currentLevelSet = set;
        EXPECT_EQ(Levels::levelsInSet(), static_cast<Int>(maps.size()));
        ProgressBar bar(2);
        EXPECT_EQ(bar.rig->getSlotAttachment("bar"), "bar" + std::to_string(maps.size()));
        bar.clear();
    }

    // A level the set's maps do not reach keeps the stops of a full set.
    Game::currentArea = 1;
    Game::currentLevelSet = 5;
    ProgressBar beyond(4);
    EXPECT_EQ(beyond.rig->getSlotAttachment("bar"), "bar5");
    beyond.clear();
}

TEST_F(BannersTest, ThePlaceNameShowsInCapitalsFadesItsTextAndEndsAtUpdate234) {
    PlaceName banner("Treevale Shop");
    EXPECT_EQ(banner.string, "TREEVALE SHOP");
    int updates = 0;
    auto run = [&](int until) {
        while (updates < until) {
            banner.update();
            ++updates;
        }
    };
    run(30);
    EXPECT_FALSE(banner.go->visible);
    run(31);
    EXPECT_TRUE(banner.go->visible);
    EXPECT_EQ(banner.rig->currentAnimation(), "in");
    run(72);
    EXPECT_EQ(banner.state, PlaceName::SHOWING);
    EXPECT_EQ(banner.textAlpha, 0);
    run(93);
    EXPECT_NEAR(banner.textAlpha, 1, 1e-9);
    run(194);
    EXPECT_EQ(banner.state, PlaceName::GOING);
    run(233);
    EXPECT_NEAR(banner.textAlpha, 0.2, 1e-9);  // its alpha in the last frame drawn
    run(234);
    EXPECT_EQ(banner.state, Overlay::FINISHED);
    EXPECT_FALSE(banner.go->visible);
    banner.clear();
}

TEST_F(BannersTest, TheNewLocationPopUpEndsWhenItsRunCompletes) {
    NewLocation popup;
    int updates = 0;
    while (popup.state != Overlay::FINISHED && updates < 1000) {
        popup.update();
        ++updates;
    }
    EXPECT_EQ(popup.state, Overlay::FINISHED);
    EXPECT_GT(updates, 100);  // one run of a 2.5 s animation
    EXPECT_LT(updates, 200);
    popup.clear();
}

}  // namespace
