#include <cmath>
#include <memory>

#include "skeletal/runtime/Rig.h"
#include "world/Utils.h"
#include "worldmap/MapFollower.h"
#include "worldmap/Mapwhale.h"
#include "worldmap/WorldMapTestSupport.h"

namespace {

class MapPlayerTest : public WorldMapTest {
protected:
    // A placed whale named after start, as the generic placed object does.
    std::shared_ptr<Mapwhale> whale(const std::string& name, Float x, Float z) {
        auto w = std::make_shared<Mapwhale>();
        Sprites::add(w, true, true, x, 0, z);
        w->name = name;
        return w;
    }
};

TEST_F(MapPlayerTest, StartsAtTheRememberedPointOrTheMapsNewGamePoint) {
    // As large as the shipped world map, so every new-game point is on it.
    grassMap(96, 64);
    const struct {
        Int place;
        FloatPoint remembered;
        bool editor;
        FloatPoint expected;
    } cases[] = {
        {900, {0, 0}, false, {5160, 2680}}, {934, {0, 0}, false, {1960, 1240}}, {935, {0, 0}, false, {1000, 680}},
        {901, {0, 0}, false, {0, 0}},       {900, {320, 480}, false, {320, 480}}, {901, {0, 0}, true, {40, 79}},
    };
    for (const auto& c : cases) {
        Map::place = c.place;
        Game::inEditor = c.editor;
        MapPlayer::mapPosition = c.remembered;
        auto t = std::make_shared<MapPlayer>();
        Sprites::add(t, true, true, 40, 0, 80);  // start moves it up by 1
        EXPECT_EQ(t->x, c.expected.x) << c.place;
        EXPECT_EQ(t->z, c.expected.y) << c.place;
        EXPECT_FALSE(t->visible);
        ASSERT_TRUE(t->rock);
        EXPECT_EQ(t->rock->scale, 0.7);
        EXPECT_EQ(t->rock->distStartChase, 1);
        EXPECT_EQ(t->rock->distEndChase, 1);
        Sprites::clearAll();
        // Leaving stores the ground point it stood on, where the next start
        // puts it again.
        EXPECT_EQ(MapPlayer::mapPosition, c.expected) << c.place;
    }
    Game::inEditor = false;
}

// A saved point off this map (a save may hold any point up to the largest
// grid, or one of another map) or in its sea comes back onto its land: within
// the grid, then to the centre of a nearest grass cell.
TEST_F(MapPlayerTest, ASavedPointOffTheLandComesBackOntoIt) {
    // Sea along the right edge (columns 56 to 59) and the foot (rows 37 to 39).
    for (Int c = 0; c < 60; ++c)
        for (Int r = 0; r < 40; ++r)
            if (c >= 56 || r >= 37) setTile(c, r, Tilesheets::IMAGE_OCEAN_TILE);
    const struct {
        FloatPoint saved;
        FloatPoint expected;
    } cases[] = {
        {{320, 480}, {320, 480}},          // on the land: as saved
        {{9000, 1000}, {4440, 1000}},      // past the right edge
        {{163840, 163840}, {4440, 2920}},  // the largest point a save holds
        {{4700, 2010}, {4440, 2040}},      // in the sea within the grid
        {{2010, 3100}, {2040, 2920}},      // in the sea at the foot
    };
    for (const auto& c : cases) {
        auto t = token(c.saved.x, c.saved.y);
        EXPECT_EQ(t->x, c.expected.x) << c.saved.x << "," << c.saved.y;
        EXPECT_EQ(t->z, c.expected.y) << c.saved.x << "," << c.saved.y;
        EXPECT_EQ(MapPlayer::mapPosition, c.expected);
        Sprites::clearAll();
    }
}

// Frame 60: visible; 61: reads input; 121, 131, 141: the money rows slide.
TEST_F(MapPlayerTest, AppearsOnFrameSixtyWalksFromSixtyOneAndSlidesTheMoneyIn) {
    auto t = token(1000, 1000);
    pad->D_RIGHT = true;
    for (int frame = 1; frame <= 59; ++frame) t->update();
    EXPECT_FALSE(t->visible);
    t->update();
    EXPECT_TRUE(t->visible);
    EXPECT_EQ(t->x, 1000) << "no input before frame 61";
    t->rig = nullptr;  // let it walk at once instead of waiting for the appear animation
    t->update();
    // The first walking frame: a quarter of the way from 0 to 6, straight right.
    EXPECT_DOUBLE_EQ(t->vx, 1.5);
    EXPECT_DOUBLE_EQ(t->vz, 0);
    EXPECT_DOUBLE_EQ(t->x, 1001.5);
    t->update();
    EXPECT_DOUBLE_EQ(t->x, 1001.5 + 2.625) << "the next quarter of what is left";
    for (int frame = 63; frame <= 120; ++frame) t->update();
    EXPECT_EQ(t->coinX, -200);
    t->update();
    EXPECT_GT(t->coinX, -200);
    EXPECT_EQ(t->rubyX, -200);
    for (int frame = 122; frame <= 141; ++frame) t->update();
    EXPECT_GT(t->rubyX, -200);
    EXPECT_GT(t->diamondX, -200);
}

// With its skeleton (the walking helper takes it away): it appears with
// "worldmap_exitlevel" and reads no input until that has given way to
// "worldmap_idle"; a walk starts with "worldmap_idle2run" and runs on in
// "worldmap_run"; letting go stands it in "worldmap_idle" at once; a hop
// into a location plays "worldmap_enterlevel", and the hop, not the pad,
// moves it.
TEST_F(MapPlayerTest, TheSkeletonHandsOverFromAppearingToWalkingToHopping) {
    auto t = token(1000, 1000);
    ASSERT_TRUE(t->rig);
    auto playing = [&] { return t->rig->currentAnimation(); };
    for (int frame = 1; frame <= 60; ++frame) t->update();
    EXPECT_EQ(playing(), "worldmap_exitlevel");
    pad->D_RIGHT = true;
    int appearing = 0;
    while (playing() == "worldmap_exitlevel" && appearing < 300) {
        t->update();
        ++appearing;
    }
    EXPECT_EQ(t->x, 1000) << "no step while it appears";
    EXPECT_EQ(playing(), "worldmap_idle");
    t->update();
    EXPECT_EQ(playing(), "worldmap_idle2run");
    EXPECT_GT(t->x, 1000);
    int starting = 0;
    while (playing() == "worldmap_idle2run" && starting < 300) {
        t->update();
        ++starting;
    }
    EXPECT_EQ(playing(), "worldmap_run");
    pad->D_RIGHT = false;
    t->update();
    EXPECT_EQ(playing(), "worldmap_idle");

    auto location = std::make_shared<GameObject>();
    location->x = t->x + 700;
    location->z = t->z;
    t->enterLocation(location);
    EXPECT_EQ(playing(), "worldmap_enterlevel");
    pad->D_LEFT = true;
    const Float x = t->x;
    t->update();
    EXPECT_DOUBLE_EQ(t->x, x + 100) << "a seventh of the way, the pad ignored";
    EXPECT_EQ(playing(), "worldmap_enterlevel");
}

// Two players: the first token brings the second at its own point; the
// second reads the second pad, has the second profile and no rock, joins
// the camera and walks on its own.
TEST_F(MapPlayerTest, TheSecondTokenComesWithTheFirstAndWalksWithTheSecondPad) {
    Game::TWO_PLAYERS = true;
    auto pad2 = std::make_shared<Controller>();
    Controls::controllers[1] = pad2;
    auto first = token(1000, 1000);
    ASSERT_EQ(MapPlayer::mapplayers.size(), 2u);
    auto second = MapPlayer::mapplayers[1];
    EXPECT_EQ(MapPlayer::mapplayers[0], first);
    EXPECT_TRUE(second->secondPlayer);
    EXPECT_FALSE(first->secondPlayer);
    EXPECT_EQ(first->controller, pad);
    EXPECT_EQ(second->controller, pad2);
    EXPECT_EQ(first->playerProfile, Main::player1);
    EXPECT_EQ(second->playerProfile, Main::player2);
    EXPECT_NE(first->playerProfile, second->playerProfile);
    EXPECT_TRUE(first->rock);
    EXPECT_FALSE(second->rock);
    EXPECT_EQ(second->x, 1000);
    EXPECT_EQ(second->z, 1000);
    EXPECT_TRUE(Map::cameraTargetsContains(second.get()));

    for (const auto& t : {first, second}) {
        t->timer = 100;
        t->whaleTimer = 100;
        t->rig = nullptr;
    }
    pad2->D_RIGHT = true;
    first->update();
    second->update();
    EXPECT_EQ(first->x, 1000);
    EXPECT_DOUBLE_EQ(second->x, 1001.5);
    Game::TWO_PLAYERS = false;
}

TEST_F(MapPlayerTest, StickBeyondTheDeadZoneElseTheDpadWithLeftAndUpWinning) {
    const struct {
        bool left, right, up, down;
        FloatPoint stick;
        Float degrees;
    } cases[] = {
        {true, true, false, false, {0, 0}, 180},  {false, false, true, true, {0, 0}, 270},
        {true, false, true, false, {0, 0}, 225},  {true, false, false, true, {0, 0}, 135},
        {false, true, true, false, {0, 0}, 315},  {false, true, false, true, {0, 0}, 45},
        {false, false, false, true, {0, 0}, 90},  {false, true, false, false, {0, 0}, 0},
        {true, false, false, false, {0, 0.5}, 90}, {true, false, false, false, {0.15, 0.2}, 180},
    };
    for (const auto& c : cases) {
        auto t = walkingToken(1000, 1000);
        pad->D_LEFT = c.left;
        pad->D_RIGHT = c.right;
        pad->D_UP = c.up;
        pad->D_DOWN = c.down;
        pad->LEFT_ANALOG = c.stick;
        t->controlMove();
        EXPECT_NEAR(Utils::radiansToDegrees(t->aim), c.degrees, 1e-9) << c.left << c.right << c.up << c.down;
        EXPECT_NEAR(t->moveSpeed, 1.5, 1e-9);
        t->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
    // Facing follows the previous frame's velocity; letting go eases it off.
    *pad = Controller{};
    pad->D_LEFT = true;
    auto t = walkingToken(1000, 1000);
    t->controlMove();
    EXPECT_EQ(t->facing, 1) << "no velocity yet";
    t->controlMove();
    EXPECT_EQ(t->facing, -1);
    pad->D_LEFT = false;
    const Float vx = t->vx;
    t->controlMove();
    EXPECT_EQ(t->moveSpeed, 0);
    EXPECT_DOUBLE_EQ(t->vx, vx * 0.75);

    // A token without a controller reads no input.
    auto idle = walkingToken(2000, 1000);
    idle->controller = nullptr;
    idle->controlMove();
    EXPECT_EQ(idle->vx, 0);
    EXPECT_EQ(idle->moveSpeed, 0);
}

// Boarding restarts its 25-frame count on every call; a crossing of 100
// pixels is 10 timer frames and 11 steps of 10 pixels.
TEST_F(MapPlayerTest, BoardsAfterTwentyFiveQuietFramesAndCrossesInCeilPlusOneSteps) {
    auto t = walkingToken(1000, 1000);
    auto harbour = std::make_shared<GameObject>();
    auto far = std::make_shared<GameObject>();
    Sprites::add(harbour, true, false, 1000, 0, 960);
    Sprites::add(far, true, false, 1100, 0, 1000);
    harbour->linkages = {far};
    t->target = harbour;
    t->changeState(Sprites::STATE_ANTICIPATION);
    for (int i = 0; i < 20; ++i) t->update();
    t->changeState(Sprites::STATE_ANTICIPATION);  // the button still held
    for (int i = 0; i < 25; ++i) t->update();
    EXPECT_EQ(t->state, Sprites::STATE_ANTICIPATION);
    t->update();
    ASSERT_EQ(t->state, Sprites::STATE_TRAVEL_WATER);
    EXPECT_EQ(t->target, far);
    EXPECT_FALSE(t->rigVisible);

    // Straight across from (1000, 1000): exactly 100 pixels.
    t->x = 1000;
    t->z = 1000;
    t->changeState(Sprites::STATE_ANTICIPATION);
    t->target = harbour;
    t->changeState(Sprites::STATE_TRAVEL_WATER);
    EXPECT_EQ(t->travelTimer, 10);
    EXPECT_EQ(t->facing, 1);
    int steps = 0;
    while (t->state == Sprites::STATE_TRAVEL_WATER && steps < 50) {
        t->update();
        ++steps;
    }
    EXPECT_EQ(steps, 11);
    EXPECT_NEAR(t->x, 1110, 1e-9);
}

TEST_F(MapPlayerTest, ArrivesByWhaleHiddenThenClimbsOutBehindIt) {
    Quests::setByName("LEVEL_UBER_BOSS", 1);
    auto w = whale("pirate", 2000, 1000);
    whale("treevale", 3000, 1000);
    Quests::GOTO_WHALE = 1;
    auto t = token(500, 500);
    t->update();
    EXPECT_EQ(t->state, Sprites::STATE_IDLE);
    t->update();
    EXPECT_EQ(t->state, Sprites::STATE_EXIT_WHALE);
    EXPECT_EQ(Quests::GOTO_WHALE, -1);
    EXPECT_EQ(t->x, 2000);
    EXPECT_EQ(t->z, w->z);
    EXPECT_EQ(MapPlayer::mapPosition, (FloatPoint{2000, w->z}));
    for (int frame = 3; frame <= 60; ++frame) t->update();
    EXPECT_FALSE(t->visible) << "arriving by whale it stays hidden on frame 60";
    w->state = Sprites::STATE_ANTICIPATION;  // the whale has surfaced
    for (int i = 0; i < 59; ++i) t->update();
    EXPECT_FALSE(t->visible);
    t->update();
    EXPECT_TRUE(t->visible);
    EXPECT_EQ(t->facing, -w->facing);
    t->update();
    EXPECT_LT(t->x, 2000) << "sliding toward 240 pixels behind the whale";
    for (int i = 0; i < 29; ++i) t->update();
    EXPECT_EQ(t->state, Sprites::STATE_EXIT_WHALE);
    t->update();
    EXPECT_EQ(t->state, Sprites::STATE_IDLE);
}

// No whale to arrive at, or a region number out of range: the value is reset
// and the tokens stay where they are.
TEST_F(MapPlayerTest, AJourneyWithNowhereToArriveLeavesTheTokensPut) {
    const struct {
        Int goTo;
        bool withWhale;
    } cases[] = {{0, false}, {4, false}, {7, true}, {-3, true}};
    for (const auto& c : cases) {
        Quests::setByName("LEVEL_UBER_BOSS", 1);
        if (c.withWhale) whale("treevale", 2000, 1000);
        Quests::GOTO_WHALE = c.goTo;
        auto t = token(500, 600);
        t->update();
        t->update();
        EXPECT_EQ(Quests::GOTO_WHALE, -1) << c.goTo;
        EXPECT_EQ(t->state, Sprites::STATE_IDLE) << c.goTo;
        EXPECT_EQ(t->x, 500);
        EXPECT_EQ(t->z, 600);
        Sprites::clearAll();
    }
}

TEST_F(MapPlayerTest, TheFirstTokenDrawsTheMoneyRowsTheDiamondsOnlyWhenThereAreAny) {
    overlay->addImage("hud_coin", 1, 40, 40);
    overlay->addImage("rubyIcon", 2, 40, 40);
    overlay->addImage("diamondIcon", 3, 40, 40);
    for (Int diamonds : {0, 4}) {
        Quests::setByName("DIAMONDS", diamonds);
        auto t = token(500, 600);
        overlay->draws.clear();
        t->draw();
        std::vector<Int> icons;
        for (const auto& d : overlay->draws) {
            if (d.index >= 1 && d.index <= 3) icons.push_back(d.index);
        }
        EXPECT_EQ(icons, diamonds ? (std::vector<Int>{1, 2, 3}) : (std::vector<Int>{1, 2})) << diamonds;
        Sprites::clearAll();
    }
}

}  // namespace
