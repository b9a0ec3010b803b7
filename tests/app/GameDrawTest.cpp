/*
 * Checks what a level screen puts on its canvases and in which order, by drawing into recording
 * packs and reading back their lists of draws and flushes. One fixture sets up a town and looks at
 * the depth band, first through its comparison and its build, then through a whole draw. The other
 * sets up a side view and looks at the steps drawn on the HUD canvas: flash, letterbox bars,
 * restart fade and quest counter. Nearly all the state involved is static, so each test sets what
 * it reads and puts it back, and the recordings are emptied between rows wherever flushes are
 * counted.
 */
#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/Main.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"
#include "setpieces/QuestItem.h"
#include "world/Map.h"
#include "world/WorldTestSupport.h"

namespace {

// A town with a recording game pack; the band objects have 100 by 100 frames.
class DepthBandTest : public WorldTest {
protected:
    // Kept apart from the base fixture's pack, so scenery draws cannot mix with the house and tree
    // draws that are counted there.
    std::shared_ptr<RecordingPack> scenery = std::make_shared<RecordingPack>();

    void SetUp() override {
        WorldTest::SetUp();
        Map::init(40, 20);
        Map::inTown = 2;
        Tilesheets::scenery = scenery;
        // The numbers 10 and 11 are what the recorded draws carry as their index, and the draw
        // test tells house from tree by them.
        pack->addImage("house", 10, 100, 100);
        pack->addImage("tree", 11, 100, 100);
    }
    void TearDown() override {
        // The band is static and holds shared pointers, so without this the objects would outlive
        // their test.
        Game::depthSort.clear();
        Tilesheets::scenery = nullptr;
        Map::inTown = 0;
        WorldTest::TearDown();
    }

    // Each object, here and in addPlayer, gets the same 1 added to its z. The band only compares
    // depths with each other, so the order follows the z given by the test.
    static std::shared_ptr<GameObject> add(const std::string& image, Int layer, Float x, Float z, bool visible = true) {
        auto o = std::make_shared<GameObject>();
        o->fileName = image;
        o->layer = layer;
        o->visible = visible;
        Sprites::add(o, true, true, x, 1, z + 1);
        return o;
    }
    static std::shared_ptr<Player> addPlayer(Float x, Float z, bool visible = true) {
        auto p = std::make_shared<Player>();
        Sprites::add(p, true, true, x, 1, z + 1);
        p->visible = visible;
        return p;
    }
};

TEST_F(DepthBandTest, SortByZComparesDepthsAndRefusesMissingObjects) {
    auto a = std::make_shared<GameObject>();
    auto b = std::make_shared<GameObject>();
    // A depth bias moves an object back (or forward) in the band: a pad at
    // depth 500 lying 80 deep sorts behind a token standing on it at 470.
    const struct {
        // The bias is added to the object's own z before the comparison. For the pad, 500 - 80 =
        // 420: less than 470 gives -1, more than 410 gives 1. In the last row 4 + 0.5 beats an
        // equal 4.
        Float za, zb;
        Int expected;
        Float biasA = 0;
    } cases[] = {{5, 3, 1}, {3, 5, -1}, {4, 4, 0}, {-2, -2, 0}, {500, 470, -1, -80}, {500, 410, 1, -80}, {4, 4, 1, 0.5}};
    for (const auto& c : cases) {
        a->z = c.za;
        b->z = c.zb;
        a->depthBias = c.biasA;
        EXPECT_EQ(Game::sortByZ(a, b), c.expected) << c.za << " vs " << c.zb << ", bias " << c.biasA;
    }
    a->depthBias = 0;
    // A missing object on either side, or on both, gives -1. That result alone therefore does not
    // prove that the first object has the smaller depth.
    EXPECT_EQ(Game::sortByZ(nullptr, b), -1);
    EXPECT_EQ(Game::sortByZ(a, nullptr), -1);
    EXPECT_EQ(Game::sortByZ(nullptr, nullptr), -1);
}

// The expected order is by rising depth: 100, 300, then three at 500. The house, the tree and the
// near player tie there and must keep the order in which they were added, which an unstable sort
// would not promise.
TEST_F(DepthBandTest, TheBandHoldsTheShownObjectsOfLayersTwoToFourAndEveryPlayerStablySorted) {
    auto house = add("house", 3, 300, 500);
    auto fence = add("house", 2, 400, 300);
    auto tree = add("tree", 4, 500, 500);  // as deep as the house, later in the table
    add("house", 1, 600, 100);             // ground layer: not in the band
    add("house", 5, 600, 100);             // above the band
    add("house", 3, 700, 200, false);      // hidden
    add("house", 3, 5000, 200);            // off screen
    auto nearPlayer = addPlayer(800, 500, false);  // players count even hidden
    auto farPlayer = addPlayer(900, 100);

    Game::buildDepthSort();
    const std::vector<std::shared_ptr<GameObject>> expected = {farPlayer, fence, house, tree, nearPlayer};
    // Stops the test on a wrong size, because the loop below indexes the band by the expected
    // length.
    ASSERT_EQ(Game::depthSort.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Game::depthSort[i], expected[i]) << "place " << i;

    // Rebuilt from empty every frame.
    Game::buildDepthSort();
    // A build that appended to the old band would give ten entries here instead of five.
    EXPECT_EQ(Game::depthSort.size(), expected.size());
}

TEST_F(DepthBandTest, ATownDrawsTheBandFrontToBackFlushingAfterEachObject) {
    auto game = std::make_shared<Game>();
    auto front = add("tree", 3, 300, 600);
    auto back = add("house", 3, 500, 400);
    game->draw();
    // The house (smaller depth) comes first although it is later in the table.
    std::vector<Int> bandDraws;
    // Keeps only the two band images, so anything else the frame draws from this pack cannot
    // disturb the order check.
    for (const auto& d : pack->draws)
        if (d.index == 10 || d.index == 11) bandDraws.push_back(d.index);
    EXPECT_EQ(bandDraws, (std::vector<Int>{10, 11}));
    // Each object's tile went out in its own batch, and no empty batch was
    // sent between them.
    std::vector<int> batches;
    // Flushes with nothing in them are passed over. If the two objects had shared a batch, the
    // list would be {2} instead of {1, 1}.
    for (int n : pack->flushSizes)
        if (n > 0) batches.push_back(n);
    EXPECT_EQ(batches, (std::vector<int>{1, 1}));
}

// A side-view level with recording overlay and endoflevel packs, for the
// screen-space steps of the drawing.
class ScreenLayerTest : public WorldTest {
protected:
    // Both numbers are handed to the game in SetUp as its image indices, so a recorded draw can be
    // recognised by its index.
    static constexpr Int FLASH = 7;
    static constexpr Int BAR = 8;
    std::shared_ptr<RecordingPack> overlay = std::make_shared<RecordingPack>();
    std::shared_ptr<RecordingPack> endoflevel = std::make_shared<RecordingPack>();
    std::shared_ptr<Game> game;
    // The area and level set found at the start. The quest tests overwrite these statics, and
    // TearDown puts them back.
    Int area = 0, levelSet = 0;

    void SetUp() override {
        WorldTest::SetUp();
        area = Game::currentArea;
        levelSet = Game::currentLevelSet;
        Tilesheets::overlay = overlay;
        Tilesheets::endoflevel = endoflevel;
        game = std::make_shared<Game>();
        game->IMAGE_FLASH_STRIP = FLASH;
        game->IMAGE_LETTERBOX = BAR;
        // A player hurt in an earlier test may have left the red tint running.
        Game::tintingRed = false;
        // A running reset timer makes draw() change the tint and the frame rate, so it has to be
        // at rest before any other drawing step is tested.
        Game::resetTimer = 0;
        Game::letterBoxDir = 0;
        Game::letterBoxY = 0;
        Conversation::inConversation = false;
    }
    void TearDown() override {
        // A quest value left at 1 could make the counter appear in a later test, so the quests of
        // the table test are zeroed even if that test stops early.
        for (const char* name : {"QUEST_TREEVALE_COLLECT", "QUEST_TREEVALE_COLLECT_CURRENT",
                                 "QUEST_TREEVALE_COLLECT_TARGET", "QUEST_MOON_COLLECT", "QUEST_MOON_COLLECT_CURRENT",
                                 "QUEST_MOON_COLLECT_TARGET"})
            Quests::setByName(name, 0);
        Game::currentArea = area;
        Game::currentLevelSet = levelSet;
        Game::resetTimer = 0;
        // Drawing with a running reset timer changes the frame rate and the global colours, so
        // both are put back here.
        Game::frameRate = 1;
        Game::_globalRed = Game::_globalGreen = Game::_globalBlue = 1;
        Game::screenFlashAlpha = 0;
        Game::letterBoxDir = 0;
        Game::letterBoxY = 0;
        Conversation::inConversation = false;
        Tilesheets::overlay = nullptr;
        Tilesheets::endoflevel = nullptr;
        game = nullptr;
        WorldTest::TearDown();
    }

    // Returns copies in the order drawn. The letterbox checks depend on that order: the first bar
    // found is the upper one.
    static std::vector<RecordingPack::Draw> drawsOf(const RecordingPack& pack, Int index) {
        std::vector<RecordingPack::Draw> found;
        for (const auto& d : pack.draws)
            if (d.index == index) found.push_back(d);
        return found;
    }
    // Compares the canvas pointer, so flushes of the same pack onto other canvases are not
    // counted.
    static int hudFlushes(const RecordingPack& pack) {
        int n = 0;
        for (const DisplayObject* target : pack.flushTargets) n += target == Main::HUD_CANVAS.get() ? 1 : 0;
        return n;
    }
};

// One game draws all the rows, so the recordings are cleared before each one; otherwise the counts
// would add up. The bars must show for direction 1 as well as -1, that is while they come in and
// while they leave.
TEST_F(ScreenLayerTest, FlashAndLetterboxBarsOnTheHud) {
    const struct {
        Float flashAlpha;
        Int letterBoxDir;
        bool inConversation;
        bool flash, bars;
    } cases[] = {
        {0, 0, false, false, false},
        {0.5, 0, false, true, false},
        {0, 1, false, false, true},
        {0, -1, false, false, true},
        {0.5, 1, true, true, false},  // bars hidden while a dialogue runs
    };
    for (const auto& c : cases) {
        overlay->draws.clear();
        overlay->flushTargets.clear();
        endoflevel->draws.clear();
        endoflevel->flushTargets.clear();
        Game::screenFlashAlpha = c.flashAlpha;
        Game::letterBoxDir = c.letterBoxDir;
        Game::letterBoxY = 100;
        Conversation::inConversation = c.inConversation;
        game->draw();

        auto flash = drawsOf(*overlay, FLASH);
        // Guards flash[0] below: a missing flash ends the test instead of reading past an empty
        // list.
        ASSERT_EQ(flash.size(), c.flash ? 1u : 0u) << c.flashAlpha;
        // The pop-up step flushes the overlay pack on the HUD every frame; the
        // flash adds one flush of its own.
        EXPECT_EQ(hudFlushes(*overlay), c.flash ? 2 : 1);
        if (c.flash) {
            EXPECT_EQ(flash[0].x, 960);
            EXPECT_EQ(flash[0].y, -3);
            EXPECT_EQ(flash[0].alignment, 17);
            EXPECT_EQ(flash[0].alpha, c.flashAlpha);
            EXPECT_EQ(flash[0].scaleX, 20);
            EXPECT_EQ(flash[0].scaleY, 2);
        }

        auto bars = drawsOf(*endoflevel, BAR);
        ASSERT_EQ(bars.size(), c.bars ? 2u : 0u) << c.letterBoxDir << "/" << c.inConversation;
        EXPECT_EQ(hudFlushes(*endoflevel), c.bars ? 1 : 0);
        if (c.bars) {
            // With letterBoxY at 100 the upper bar lies 101 above the top edge and the lower one
            // 101 below the bottom edge. The lower bar is the same image turned over by scaleY -1.
            EXPECT_EQ(bars[0].y, -101);
            EXPECT_EQ(bars[0].scaleY, 1);
            EXPECT_EQ(bars[1].y, Main::STAGE_HEIGHT + 101);
            EXPECT_EQ(bars[1].scaleY, -1);
            for (const auto& bar : bars) {
                EXPECT_EQ(bar.x, 960);
                EXPECT_EQ(bar.alignment, 17);
                EXPECT_EQ(bar.scaleX, 20);
            }
        }
    }
}

// The fade is computed inside draw(), so drawing a frame changes game state here. The rows sit on
// both sides of the turn: at 36 green and blue still fall toward 0.4 at frame rate 2, at 35 they
// rise toward 1 at frame rate 1.
TEST_F(ScreenLayerTest, TheRestartFadeTurnsTheSceneRedAtHalfRateThenBack) {
    const struct {
        Int resetTimer;
        Int frameRate;
        Float target, divisor;  // g moves toward target by 1/divisor of the gap
    } cases[] = {{60, 1, 0.4, 15}, {54, 2, 0.4, 15}, {36, 2, 0.4, 15}, {35, 1, 1, 20}, {1, 1, 1, 20}};
    for (const auto& c : cases) {
        // Red starts at 0.5 so that the expected 1 shows draw() setting it, not a value left over.
        // The frame rate is not reset between rows, so the row for 35 also shows it going back
        // from 2 to 1.
        Game::_globalRed = 0.5;
        Game::_globalGreen = Game::_globalBlue = 0.7;
        Game::resetTimer = c.resetTimer;
        game->draw();
        // From 0.7 the falling rows give 0.7 - 0.3 / 15 = 0.68, and the rising ones 0.7 + 0.3 / 20
        // = 0.715.
        const Float g = 0.7 + (c.target - 0.7) / c.divisor;
        EXPECT_EQ(Game::frameRate, c.frameRate) << c.resetTimer;
        EXPECT_EQ(Game::_globalRed, 1) << c.resetTimer;
        EXPECT_DOUBLE_EQ(Game::_globalGreen, g) << c.resetTimer;
        EXPECT_DOUBLE_EQ(Game::_globalBlue, g) << c.resetTimer;
    }
}

// The counter is recognised by a HUD flush of the main pack. Each hidden row of area 1 changes one
// condition of the shown row: the level set, being in a town, or a quest value other than 1.
TEST_F(ScreenLayerTest, TheQuestCounterShowsInItsLevelSetAndKindOfPlace) {
    const struct {
        Int area, levelSet, inTown, questValue;
        bool shown;
    } cases[] = {
        {1, 4, 0, 1, true},  {1, 3, 0, 1, false}, {1, 4, 1, 1, false}, {1, 4, 0, 2, false},
        {5, 1, 0, 1, true},  {5, 3, 1, 1, true},  {5, 3, 1, 0, false}, {6, 4, 0, 1, false},
    };
    for (const auto& c : cases) {
        Game::currentArea = c.area;
        Game::currentLevelSet = c.levelSet;
        Map::inTown = c.inTown;
        // The row for area 6 runs with the Treevale quest active, which shows that an active quest
        // alone is not enough: the area has to match too.
        const std::string quest = c.area == 5 ? "QUEST_MOON_COLLECT" : "QUEST_TREEVALE_COLLECT";
        Quests::setByName(quest, c.questValue);
        Quests::setByName(quest + "_CURRENT", 3);
        Quests::setByName(quest + "_TARGET", 10);
        pack->flushTargets.clear();
        game->draw();
        EXPECT_EQ(hudFlushes(*pack), c.shown ? 1 : 0) << c.area << "/" << c.levelSet << "/" << c.inTown;
        // The next row may use the other quest, so this one must not stay active beside it.
        Quests::setByName(quest, 0);
    }
    // This fixture's TearDown does not touch inTown, so the test puts it back itself.
    Map::inTown = 0;
}

// A quest item picked up outside the level set where the counter stays (the
// cook's ingredients lie in 4-1, the counter's own set is 4-4) shows the new
// count for a while all the same; the last one is told by the quest's end.
TEST_F(ScreenLayerTest, APickedUpQuestItemShowsTheCountAnywhereForAWhile) {
    Game::currentArea = 4;
    Game::currentLevelSet = 1;
    Map::inTown = 0;
    Game::questCountTimer = 0;
    Quests::setByName("QUEST_CRABLANTIS_COLLECT", 1);
    Quests::setByName("QUEST_CRABLANTIS_COLLECT_CURRENT", 1);
    Quests::setByName("QUEST_CRABLANTIS_COLLECT_TARGET", 5);
    // Draws one frame and reports whether it flushed the main pack on the HUD exactly once. The
    // old targets are cleared first, so each call judges its own frame.
    auto shown = [this] {
        pack->flushTargets.clear();
        game->draw();
        return hudFlushes(*pack) == 1;
    };
    EXPECT_FALSE(shown()) << "not its level set";
    // False means that more items are still to be found: the count goes from 1 to 2 of 5, and the
    // timer is started so that the counter shows here.
    EXPECT_FALSE(QuestItem::countCollect(Quests::QUEST_CRABLANTIS_COLLECT, Quests::QUEST_CRABLANTIS_COLLECT_CURRENT,
                                         Quests::QUEST_CRABLANTIS_COLLECT_TARGET));
    EXPECT_EQ(Quests::QUEST_CRABLANTIS_COLLECT_CURRENT, 2);
    EXPECT_TRUE(shown()) << "just picked up";
    Game::questCountTimer = 1;
    EXPECT_TRUE(shown());
    Game::questCountTimer = 0;
    EXPECT_FALSE(shown()) << "its time is over";
    // One short of the target, so the next item makes it 5 of 5 and countCollect answers true
    // without starting the timer.
    Quests::QUEST_CRABLANTIS_COLLECT_CURRENT = 4;
    EXPECT_TRUE(QuestItem::countCollect(Quests::QUEST_CRABLANTIS_COLLECT, Quests::QUEST_CRABLANTIS_COLLECT_CURRENT,
                                        Quests::QUEST_CRABLANTIS_COLLECT_TARGET));
    EXPECT_EQ(Game::questCountTimer, 0) << "the last one ends the quest instead";
    EXPECT_FALSE(shown());
    Game::questCountTimer = 0;
    // These three names are not among those that TearDown zeroes, so they are cleared here.
    for (const char* name : {"QUEST_CRABLANTIS_COLLECT", "QUEST_CRABLANTIS_COLLECT_CURRENT", "QUEST_CRABLANTIS_COLLECT_TARGET"})
        Quests::setByName(name, 0);
}

}  // namespace
