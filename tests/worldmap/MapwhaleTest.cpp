#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "effects/ControlInstruction.h"
#include "skeletal/runtime/Rig.h"
#include "support/StoryValues.h"
#include "worldmap/Mapwhale.h"
#include "worldmap/WorldMapTestSupport.h"

namespace {

class MapwhaleTest : public WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        Quests::setByName("LEVEL_UBER_BOSS", 1);
        const char* images[] = {"MapTreevale", "MapPirate", "MapWastelands", "MapCrablantis", "MapMoon"};
        for (Int i = 0; i < 5; ++i) pack->addImage(images[i], 20 + i, 200, 150);
        pack->addImage("exclamation_mark", 30, 40, 80);
        // A strait of sea, columns 10 to 29 of rows 5 to 14.
        for (Int c = 10; c < 30; ++c)
            for (Int r = 5; r < 15; ++r) setTile(c, r, 0);
    }

    // In the cell (column, row), named after start as a placed whale is.
    std::shared_ptr<Mapwhale> whale(const std::string& name, Int column, Int row) {
        auto w = std::make_shared<Mapwhale>();
        Sprites::add(w, true, true, column * 80 + 40, 0, row * 80 + 40);
        w->name = name;
        return w;
    }

    // A walking token at (x, z) in the strait. A token starts on land, so
    // it is put there after its start, as one that walked out to the whale.
    std::shared_ptr<MapPlayer> tokenInStrait(Float x, Float z) {
        auto t = walkingToken(x, z);
        t->x = x;
        t->z = z;
        return t;
    }

    // In the open menu: the button let go, the stick up to the pirate whale
    // (one frame), then the button pressed (the next).
    void choosePirateWhale(const std::shared_ptr<Mapwhale>& w) {
        pad->A_DOWN = false;
        pad->LEFT_ANALOG = FloatPoint{0, -0.5};
        w->update();
        pad->LEFT_ANALOG = FloatPoint{0, 0};
        pad->A_DOWN = true;
        w->update();
    }

    // Surfaced with the token inside and the menu open.
    std::shared_ptr<MapPlayer> board(const std::shared_ptr<Mapwhale>& w) {
        auto t = tokenInStrait(w->x - 200, w->z);
        for (int i = 0; i < 31; ++i) w->update();
        EXPECT_EQ(w->state, Sprites::STATE_ANTICIPATION);
        for (int i = 0; i < 60; ++i) w->update();
        pad->A_DOWN = true;
        w->update();
        EXPECT_EQ(w->state, Sprites::STATE_ACTIVE);
        EXPECT_EQ(t->state, Sprites::STATE_ENTER_WHALE);
        return t;
    }
};

// The back to the nearest land within three columns, left winning a tie;
// only cells outside the whole array are skipped.
TEST_F(MapwhaleTest, FacesAwayFromTheNearestLand) {
    const struct {
        std::vector<Int> land;  // columns of the whale's row made land
        Int facing;
    } cases[] = {
        {{19, 22}, 1}, {{22}, -1}, {{18, 22}, 1}, {{}, 1}, {{23}, -1}, {{24}, 1},
    };
    for (const auto& c : cases) {
        for (Int col : c.land) setTile(col, 8, 1);
        auto w = whale("treevale", 20, 8);
        EXPECT_EQ(w->facing, c.facing) << (c.land.empty() ? -1 : c.land.back());
        for (Int col : c.land) setTile(col, 8, 0);
        Sprites::clearAll();
    }
    // Column 0: one to the left is the last cell of the row above (land).
    for (Int c = 0; c < 4; ++c) setTile(c, 3, 0);
    setTile(2, 3, 1);
    EXPECT_EQ(whale("moon", 0, 3)->facing, 1);
    // The very first cell: left of it lies outside the array.
    setTile(0, 0, 0);
    setTile(1, 0, 0);
    EXPECT_EQ(whale("moon", 0, 0)->facing, -1);
}

TEST_F(MapwhaleTest, OnlyAfterTheWastelandsBossAndNamedAfterStart) {
    for (Int beaten : {-1, 0, 1}) {
        Quests::setByName("LEVEL_UBER_BOSS", beaten);
        auto w = whale("pirate", 20, 8);
        EXPECT_EQ(w->state == Sprites::STATE_ABOUT_TO_BE_CLEARED, beaten <= 0) << beaten;
        EXPECT_EQ(Mapwhale::mapwhales.size(), beaten > 0 ? 1u : 0u);
        Sprites::clearAll();
    }
    auto first = whale("", 20, 8);
    auto named = whale("", 20, 12);
    EXPECT_EQ(Mapwhale::getByName("moon"), first) << "no such whale: the first";
    named->name = "moon";
    EXPECT_EQ(Mapwhale::getByName("moon"), named);
    EXPECT_TRUE(first->locations.empty());
    first->update();
    EXPECT_EQ(first->locations, (std::vector<Int>{0, 0, 0, 0}));
    named->update();
    EXPECT_EQ(named->locations, (std::vector<Int>{20, 21, 23, 22}));
}

// Surfaces for a token on its landward side only; with no token within 999
// the frame ends before the base update.
TEST_F(MapwhaleTest, SurfacesForATokenBehindItOnly) {
    setTile(18, 8, 1);  // land to its left: facing 1
    auto w = whale("treevale", 20, 8);
    auto t = tokenInStrait(w->x + 100, w->z);  // seaward
    for (int i = 0; i < 100; ++i) w->update();
    EXPECT_EQ(w->state, Sprites::STATE_IDLE);
    t->x = w->x;  // level with it counts as behind
    w->update();
    EXPECT_EQ(w->state, Sprites::STATE_ANTICIPATION);
    EXPECT_EQ(w->player, t);
    t->x = w->x - 401;
    for (int i = 0; i < 60; ++i) w->update();
    EXPECT_EQ(w->state, Sprites::STATE_ANTICIPATION) << "the first 60 frames surfaced do nothing else";
    w->update();
    EXPECT_EQ(w->state, Sprites::STATE_IDLE);

    t->x = w->x + 1000;
    w->invincible = 5;
    w->update();
    EXPECT_EQ(w->invincible, 5) << "no token within 999: no base update";
    t->x = w->x + 998;
    w->update();
    EXPECT_EQ(w->invincible, 4);
}

// Boarding needs the button let go before a choice; a choice is kept after
// the stick is released; another map is left by the exit countdown.
TEST_F(MapwhaleTest, AChoiceNeedsTheButtonReleasedAndLeavesForAnotherMap) {
    auto w = whale("treevale", 20, 8);
    auto t = board(w);
    pad->D_LEFT = true;
    w->update();
    EXPECT_EQ(w->selection, 3);
    EXPECT_EQ(Quests::GOTO_WHALE, -1) << "still held since boarding";
    pad->D_LEFT = false;
    pad->A_DOWN = false;
    for (int i = 0; i < 30; ++i) w->update();
    EXPECT_EQ(w->selection, 3);
    EXPECT_GT(w->iconScale[3], w->iconScale[0]);
    pad->A_DOWN = true;
    w->update();
    EXPECT_EQ(Quests::GOTO_WHALE, 3);
    EXPECT_EQ(Game::currentLevel, 934);
    EXPECT_EQ(Game::exitTimer, 100);
    EXPECT_EQ(w->state, Sprites::STATE_MOVING);
    for (int i = 0; i < 90; ++i) w->update();
    EXPECT_TRUE(w->visible);
    w->update();
    EXPECT_FALSE(w->visible);
}

// On the main map a main region is reached by diving: the tokens move at
// frame 90; the whale is hidden 91 to 119 and back under water at 120.
TEST_F(MapwhaleTest, ASameMapJourneyMovesTheTokensAtFrameNinety) {
    auto w = whale("treevale", 20, 8);
    auto pirate = whale("pirate", 25, 12);
    auto t = board(w);
    choosePirateWhale(w);
    EXPECT_EQ(w->state, Sprites::STATE_TELEPORTING);
    EXPECT_EQ(Quests::GOTO_WHALE, 1);
    EXPECT_EQ(Game::exitTimer, 0);
    for (int i = 0; i < 89; ++i) w->update();
    EXPECT_EQ(t->state, Sprites::STATE_ENTER_WHALE);
    w->update();
    EXPECT_EQ(t->state, Sprites::STATE_EXIT_WHALE);
    EXPECT_EQ(t->x, pirate->x);
    EXPECT_EQ(t->target, pirate);
    EXPECT_EQ(Quests::GOTO_WHALE, -1);
    w->update();
    EXPECT_FALSE(w->visible);
    for (int i = 0; i < 28; ++i) w->update();
    EXPECT_FALSE(w->visible);
    w->update();
    EXPECT_TRUE(w->visible);
    EXPECT_EQ(w->state, Sprites::STATE_IDLE);
}

// Two players: a journey on the same map takes both tokens to the
// destination whale, hidden and waiting to climb out.
TEST_F(MapwhaleTest, ASameMapJourneyTakesBothTokens) {
    Game::TWO_PLAYERS = true;
    Controls::controllers[1] = std::make_shared<Controller>();
    auto w = whale("treevale", 20, 8);
    auto pirate = whale("pirate", 25, 12);
    auto first = board(w);
    ASSERT_EQ(MapPlayer::mapplayers.size(), 2u);
    auto second = MapPlayer::mapplayers[1];
    choosePirateWhale(w);
    ASSERT_EQ(w->state, Sprites::STATE_TELEPORTING);
    for (int i = 0; i < 90; ++i) w->update();
    for (const auto& t : {first, second}) {
        EXPECT_EQ(t->state, Sprites::STATE_EXIT_WHALE) << t->secondPlayer;
        EXPECT_EQ(t->x, pirate->x) << t->secondPlayer;
        EXPECT_EQ(t->z, pirate->z) << t->secondPlayer;
        EXPECT_EQ(t->target, pirate) << t->secondPlayer;
        EXPECT_FALSE(t->visible) << t->secondPlayer;
    }
    Game::TWO_PLAYERS = false;
}

}  // namespace

namespace mapwhale_menu_test {

using namespace story_values;

class MapwhaleMenuTest : public MapwhaleTest {
protected:
    std::vector<std::pair<std::string, std::optional<Quests::Value>>> table;

    void SetUp() override {
        for (const auto& name : Quests::names()) table.emplace_back(name, Quests::getByName(name));
        story_values::newGame();
        MapwhaleTest::SetUp();
    }
    void TearDown() override {
        MapwhaleTest::TearDown();
        for (const auto& [name, value] : table) Quests::setByName(name, value);
    }
};

// The menu opens on the story's next place when the ride goes there, marked
// with the exclamation mark; else on the first choice. The button then takes
// it at once.
TEST_F(MapwhaleMenuTest, OpensOnTheStorysPlaceAcrossTheSea) {
    struct Case {
        const char* what;
        const char* whale;
        Int map;
        Values values;
        Int selected;  // and marked, unless -1 below
        bool marked;
        Int gotoWhale;
    };
    const std::vector<Case> cases = {
        // In this order: each case adds its values to those before it.
        {"the treevale whale, the story in Treevale: its own region", "treevale", 900, {}, 0, false, 1},
        {"the wastelands whale, the story on the pirate coast", "wastelands", 900, FOREST_DONE, 1, true, 1},
        {"the Crablantis whale, the story on the pirate coast", "crablantis", 934, FOREST_DONE, 1, true, 1},
        {"the treevale whale, the story on Crablantis", "treevale", 900, FOREST_DONE + COAST_DONE + WASTES_DONE, 3,
         true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Map::place = c.map;
        for (const auto& [name, value] : c.values) Quests::setByName(name, value);
        Quests::setByName("LEVEL_UBER_BOSS", 1);
        Quests::GOTO_WHALE = -1;
        auto w = whale(c.whale, 20, 8);
        board(w);
        EXPECT_EQ(w->selection, c.selected);
        EXPECT_EQ(w->storySelection, c.marked ? c.selected : -1);
        pad->A_DOWN = false;
        w->update();
        pad->A_DOWN = true;
        w->update();
        EXPECT_EQ(Quests::GOTO_WHALE, c.gotoWhale) << "the button takes the selection at once";
        Sprites::clearAll();
        Mapwhale::mapwhales.clear();
        MapPlayer::mapplayers.clear();
    }
}

// The way-on mark lies on the picture of the choice it means (within that
// picture, clear of every other choice), whichever choice is selected; and
// the whale's own pointer, calling the player over, goes once the player is
// aboard, so no mark floats between the choices or under the whale.
TEST_F(MapwhaleMenuTest, TheWayOnMarkLiesOnItsChoiceAndThePointerLeavesOnceAboard) {
    const Values crablantis = FOREST_DONE + COAST_DONE + WASTES_DONE;
    for (const auto& [name, value] : crablantis) Quests::setByName(name, value);
    Quests::setByName("LEVEL_UBER_BOSS", 1);
    auto w = whale("treevale", 20, 8);
    auto t = tokenInStrait(w->x - 200, w->z);
    w->update();
    EXPECT_TRUE(w->pointer) << "the story goes on across the sea: this whale calls";
    Sprites::clearAll();
    Mapwhale::mapwhales.clear();
    MapPlayer::mapplayers.clear();

    w = whale("treevale", 20, 8);
    board(w);
    ASSERT_EQ(w->storySelection, 3);
    pad->A_DOWN = false;
    w->update();
    EXPECT_FALSE(w->pointer) << "aboard, the call is answered";
    for (Int slot : {3, 0, 1, 2}) {
        SCOPED_TRACE(slot);
        pad->D_UP = slot == 0;
        pad->D_RIGHT = slot == 1;
        pad->D_DOWN = slot == 2;
        pad->D_LEFT = slot == 3;
        for (int i = 0; i < 40; ++i) w->update();
        EXPECT_FALSE(w->pointer);
        pack->draws.clear();
        w->draw();
        std::vector<RecordingPack::Draw> choices, marks;
        for (const auto& d : pack->draws) {
            if (d.index >= 20 && d.index <= 24) choices.push_back(d);
            if (d.index == 30) marks.push_back(d);
        }
        ASSERT_EQ(choices.size(), 4u);
        ASSERT_EQ(marks.size(), 1u);
        const auto& mark = marks.front();
        for (std::size_t k = 0; k < 4; ++k) {
            // The picture: 120 by 90 in the top of the 200 by 150 choice.
            const auto& c = choices[k];
            const bool onPicture = std::abs(mark.x - c.x) <= 60 * c.scaleX &&
                                   mark.y >= c.y - 75 * c.scaleY && mark.y <= c.y + 15 * c.scaleY;
            const bool onChoice = std::abs(mark.x - c.x) <= 100 * c.scaleX && std::abs(mark.y - c.y) <= 75 * c.scaleY;
            if (k == 3) EXPECT_TRUE(onPicture) << "the story's choice";
            else EXPECT_FALSE(onChoice) << "choice " << k;
        }
        // The button prompt lies on the selected choice, above its name.
        ASSERT_TRUE(w->controlinstruction);
        const auto& c = choices[static_cast<std::size_t>(slot)];
        const Float px = w->controlinstruction->x - Map::cameraLeft;
        const Float py = w->controlinstruction->y + w->controlinstruction->z - Map::cameraTop;
        EXPECT_LE(std::abs(px - c.x), 100 * c.scaleX);
        EXPECT_GE(py, c.y - 75 * c.scaleY);
        EXPECT_LE(py, c.y + 15 * c.scaleY) << "clear of the name";
    }
    pad->D_UP = pad->D_RIGHT = pad->D_DOWN = pad->D_LEFT = false;
}

// With the whale near a stage edge the whole menu is drawn on the stage, and
// the prompt over each choice with it.
TEST_F(MapwhaleMenuTest, TheMenuStaysOnTheStageNearItsEdges) {
    struct Case {
        const char* what;
        Float screenX, screenY;
    };
    const Case cases[] = {{"right edge", 1880, 500}, {"left edge", 40, 500}, {"top", 900, 30}, {"bottom", 900, 1060}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = whale("treevale", 20, 8);
        Map::cameraLeft = w->x - c.screenX;
        Map::cameraTop = w->y + w->z - 80 - c.screenY;
        board(w);
        pad->A_DOWN = false;
        for (Int slot : {0, 1, 2, 3}) {
            pad->D_UP = slot == 0;
            pad->D_RIGHT = slot == 1;
            pad->D_DOWN = slot == 2;
            pad->D_LEFT = slot == 3;
            for (int i = 0; i < 40; ++i) w->update();
            ASSERT_TRUE(w->controlinstruction);
            const Float px = w->controlinstruction->x - Map::cameraLeft;
            const Float py = w->controlinstruction->y + w->controlinstruction->z - Map::cameraTop;
            EXPECT_GE(px, 100) << "slot " << slot;
            EXPECT_LE(px, 1820) << "slot " << slot;
            EXPECT_GE(py, 100) << "slot " << slot;
            EXPECT_LE(py, 1040) << "slot " << slot;
        }
        pack->draws.clear();
        w->draw();
        Int icons = 0;
        for (const auto& d : pack->draws) {
            if (d.index < 20 || d.index > 24) continue;
            ++icons;
            EXPECT_GE(d.x, 60);
            EXPECT_LE(d.x, 1860);
            EXPECT_GE(d.y, 45);
            EXPECT_LE(d.y, 1035);
        }
        EXPECT_EQ(icons, 4);
        Sprites::clearAll();
        Mapwhale::mapwhales.clear();
        MapPlayer::mapplayers.clear();
        pad->D_UP = pad->D_RIGHT = pad->D_DOWN = pad->D_LEFT = false;
    }
}

}  // namespace mapwhale_menu_test
