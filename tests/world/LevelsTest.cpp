/*
 * Feeds level text to Levels::load and checks the Map state it produces, then checks that
 * Levels::write gives the expected text back. Most tests pass the text directly through read(),
 * while a few let load find a file from the current area and level set. Map, Game and Tilesheets
 * are global state, so a test that changes what the fixture does not reset puts it back itself.
 * Refused texts must leave the previous grid untouched and set Levels::lastError.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Assets.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/GameObject.h"
#include "world/WorldTestSupport.h"

namespace {

// After the leading word the fields are columns, rows, cells, town, place, properties, links,
// scenery palette and the top, bottom, left and right locks. A property entry is cell|name,value,^
// and a link entry is cell|target,^, so here cell 0 has speed 3 and links to cell 1.
const std::string EXAMPLE = "null/2/1/1306,26,/0/0/0|speed,3,^/0|1,^/1/0/400/-1/-1/";

// Reading a level of the place already current finishes within load.
class LevelsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Map::place = 0;
    }

    // Passes the text itself, so no level file is needed. The flag is optional and tells whether
    // the callback ran before load returned.
    bool read(const std::string& text, bool* called = nullptr) {
        return Levels::load(-1, text, [called] {
            if (called) *called = true;
        });
    }
};

TEST_F(LevelsTest, ReadsTheExampleToExactValues) {
    bool called = false;
    ASSERT_TRUE(read(EXAMPLE, &called));
    EXPECT_TRUE(called);
    EXPECT_EQ(Map::columns, 2);
    EXPECT_EQ(Map::rows, 1);
    EXPECT_EQ(Map::map, (std::vector<Int>{1306, 26}));
    EXPECT_EQ(Map::inTown, 0);
    EXPECT_EQ(Map::place, 0);
    // An assert, because operator[] below would create an empty entry for a missing cell and the
    // test would then dereference null.
    ASSERT_EQ(Map::spriteProperties.count(0), 1u);
    EXPECT_EQ(Map::spriteProperties.count(1), 0u);
    EXPECT_EQ(Map::spriteProperties[0]->at("speed"), "3");
    EXPECT_EQ(Map::spriteLinkages[0], std::vector<Int>{1});
    EXPECT_EQ(Map::sceneryPalette, 1);
    EXPECT_EQ(Map::screenLockedTop, 0);
    EXPECT_EQ(Map::screenLockedBottom, 400);
    EXPECT_EQ(Map::screenLockedLeft, -1);
    EXPECT_EQ(Map::screenLockedRight, -1);
    EXPECT_EQ(Map::cameraLimitLeft, 0);
    EXPECT_EQ(Map::cameraLimitRight, 160);
    EXPECT_EQ(Map::cameraLimitY, 80);
}

TEST_F(LevelsTest, WritesAnEmptyGridByteForByteAndReadsWhatItWrites) {
    Map::init(1, 1);
    Map::place = 0;
    Map::sceneryPalette = 1;
    Map::screenLockedTop = Map::screenLockedBottom = Map::screenLockedLeft = Map::screenLockedRight = -1;
    // Empty properties and links still keep their separators, which gives the three slashes after
    // the place.
    EXPECT_EQ(Levels::write(), "null/1/1/0,/0/0///1/-1/-1/-1/-1/");

    ASSERT_TRUE(read(EXAMPLE));
    EXPECT_EQ(Levels::write(), EXAMPLE);
}

// Objects the file gives no properties get their type's defaults, each cell
// a map of its own: a cell left with its defaults is written without an
// entry (a read gives it them again), a changed one with its own values,
// the file's own entries as they were.
TEST_F(LevelsTest, DefaultPropertiesAreWrittenBackAsReadOrChanged) {
    // Without defaults on this type the rest of the test would prove nothing, so it stops here.
    auto entrance = Sprites::getGameObjectByType(Sprites::ENTRANCE);
    ASSERT_TRUE(entrance && entrance->properties && !entrance->properties->empty());
    // A copy, so that changing a cell's map later cannot alter the values expected of the others.
    const Map::Properties defaults = *entrance->properties;
    auto entry = [](Int cell, const Map::Properties& properties) {
        std::string text = std::to_string(cell) + "|";
        for (const auto& [name, value] : properties) text += name + "," + value + ",";
        return text + "^";
    };
    // The object type sits in the bits above the low byte, which holds the tile, here 26.
    const std::string object = std::to_string(Sprites::ENTRANCE << 8 | 26);
    // Cells 0, 2 and 3 hold the object and cell 1 is a bare tile, so one level can show an
    // untouched cell, a changed one and one with an entry from the file.
    auto level = [&](const std::string& properties) {
        return "null/4/1/" + object + ",26," + object + "," + object + ",/0/0/" + properties + "//1/-1/-1/-1/-1/";
    };
    // The entry for cell 3 names one property only. It must come back just like that, not filled
    // up with the other defaults.
    ASSERT_TRUE(read(level("3|Y offset,5,^")));
    EXPECT_EQ(Levels::write(), level("3|Y offset,5,^"));
    EXPECT_EQ(*Map::spriteProperties.at(0), defaults);

    // One cell read, one changed.
    ASSERT_NE(Map::spriteProperties.find(0), Map::spriteProperties.end());
    (*Map::spriteProperties.at(2))["Y offset"] = "40";
    // Changing one value makes the cell differ from its defaults, so the expected entry lists its
    // whole map, not only Y offset.
    Map::Properties changed = defaults;
    changed["Y offset"] = "40";
    const std::string written = level(entry(2, changed) + "3|Y offset,5,^");
    EXPECT_EQ(Levels::write(), written);
    ASSERT_TRUE(read(written));
    EXPECT_EQ(Levels::write(), written);
    // Cell 0 still has its defaults after cell 2 was changed, which would fail if both cells
    // shared one map.
    EXPECT_EQ(*Map::spriteProperties.at(0), defaults);
    EXPECT_EQ(*Map::spriteProperties.at(2), changed);
}

// A bad field does not refuse the level: the cell x becomes 0 and the palette abc becomes 1.
TEST_F(LevelsTest, NonNumericFieldsFallBack) {
    ASSERT_TRUE(read("null/2/1/26,x,/0/0///abc/0/400/5/6/"));
    EXPECT_EQ(Map::map[1], 0);
    EXPECT_EQ(Map::sceneryPalette, 1);
    EXPECT_TRUE(Map::spriteProperties.empty());
    EXPECT_TRUE(Map::spriteLinkages.empty());
    EXPECT_EQ(Map::screenLockedLeft, 5);

    // The locks stand or fall together: one that is not a number sets all four to -1, although
    // 400, 5 and 6 could be read.
    ASSERT_TRUE(read("null/2/1/26,26,/0/0///2/top/400/5/6/"));
    EXPECT_EQ(Map::sceneryPalette, 2);
    for (Int lock : {Map::screenLockedTop, Map::screenLockedBottom, Map::screenLockedLeft, Map::screenLockedRight}) {
        EXPECT_EQ(lock, -1);
    }
}

TEST_F(LevelsTest, RejectsMalformedLevelsAndKeepsTheGrid) {
    // Gives the refused texts a known grid to leave alone. Each case checks for it afterwards, so
    // load has to finish its checks before it writes to Map.
    ASSERT_TRUE(read(EXAMPLE));
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"null/0/1//0/0///1/0/0/0/0/", "no columns"},
        {"null/-2/1/0,0,/0/0///1/0/0/0/0/", "negative columns"},
        {"null/99999/1/0,/0/0///1/0/0/0/0/", "too many columns"},
        {"null/4096/4096/0,/0/0///1/0/0/0/0/", "too many cells"},
        {"null/2/2/0,0,0,/0/0///1/0/0/0/0/", "too few cells"},
        {"null/1/1/0,0,/0/0///1/0/0/0/0/", "too many cells listed"},
        {"null/1/1/0,/0/0///1/0/0/", "too few fields"},
        {"null/1/1/0,/0/0///1/0/0/0/0/extra/", "too many fields"},
        {"", "empty text"},
    };
    for (const auto& c : cases) {
        bool called = false;
        EXPECT_FALSE(read(c.text, &called)) << c.why;
        // A refused level must not run the callback, as its caller would carry on with the old
        // grid as if it were the new one.
        EXPECT_FALSE(called) << c.why;
        EXPECT_NE(Levels::lastError.find("Level"), std::string::npos) << c.why;
        EXPECT_EQ(Map::columns, 2) << c.why;
        EXPECT_EQ(Map::map, (std::vector<Int>{1306, 26})) << c.why;
    }
}

TEST_F(LevelsTest, AMissingFileIsAnErrorNamingIt) {
    // Unusual values, so the path in the error can only have been built from these fields: area 7,
    // set 3 and map 2 give levels/7-3/map2.map.
    Game::currentArea = 7;
    Game::currentLevelSet = 3;
    EXPECT_FALSE(Levels::load(2));
    EXPECT_NE(Levels::lastError.find("levels/7-3/map2.map"), std::string::npos);
    // These fields are global, so they are set back for the tests that follow. The checks above
    // are expectations, not asserts, so a failed one still reaches these lines.
    Game::currentArea = 1;
    Game::currentLevelSet = 1;
}

TEST_F(LevelsTest, DropsPropertiesAndLinksOutsideTheGrid) {
    // Two cells make 0 and 1 the only valid indexes. Properties for 7 and -1 are dropped, and so
    // is the link entry of cell 9. From cell 0's links 1, 5 and -3 only 1 survives. The load
    // itself still succeeds and leaves a trace message.
    ASSERT_TRUE(read("null/2/1/1306,26,/0/0/0|a,1,^7|b,2,^-1|c,3,^/0|1,5,-3,^9|0,^/1/0/400/-1/-1/"));
    EXPECT_EQ(Map::spriteProperties.size(), 1u);
    EXPECT_EQ(Map::spriteLinkages.size(), 1u);
    EXPECT_EQ(Map::spriteLinkages[0], std::vector<Int>{1});
    EXPECT_TRUE(traced("outside the grid"));
}

TEST_F(LevelsTest, AShippedLevelReads) {
    // Needed before a level can be read from the shipped files instead of from a text.
    ASSERT_TRUE(Assets::init());
    Game::currentArea = 1;
    Game::currentLevelSet = 1;
    bool called = false;
    ASSERT_TRUE(Levels::load(1, std::nullopt, [&] { called = true; })) << Levels::lastError;
    EXPECT_TRUE(called);
    EXPECT_EQ(Map::place, 0);
    bool hasEntrance = false, hasExit = false;
    for (Int cell : Map::map) {
        hasEntrance |= Map::getSprite(cell) == Sprites::ENTRANCE;
        hasExit |= Map::getSprite(cell) == Sprites::EXIT;
    }
    EXPECT_TRUE(hasEntrance);
    EXPECT_TRUE(hasExit);
    ASSERT_TRUE(Levels::load(2));
}

TEST_F(LevelsTest, ANewPlaceOrAWorldMapWaitsForItsPacks) {
    // The callback runs within load only when the place stays and is not a
    // world map; otherwise the place's packs are queued first.
    const struct {
        Int previousPlace;
        Int id;
        const char* placeField;
        bool calledAtOnce;
    } cases[] = {
        {0, -1, "0", true},
        {0, 2, "1", false},
        {900, 900, "900", false},
        {3, 3, "3", true},
    };
    for (const auto& c : cases) {
        Map::place = c.previousPlace;
        // A case that waits leaves this set, which would spoil the check of the next one.
        Tilesheets::prerendering = false;
        bool called = false;
        const std::string text = std::string("null/1/1/26,/0/") + c.placeField + "///1/-1/-1/-1/-1/";
        ASSERT_TRUE(Levels::load(c.id, text, [&] { called = true; })) << c.id;
        EXPECT_EQ(called, c.calledAtOnce) << c.id;
        EXPECT_EQ(Tilesheets::prerendering, !c.calledAtOnce) << c.id;
        // The place changes during load even when the callback has to wait, so Map::place alone
        // does not show that a level is ready.
        EXPECT_EQ(Map::place, std::stoi(c.placeField)) << c.id;
        if (!c.calledAtOnce) {
            EXPECT_EQ(Tilesheets::toPreRender, (std::vector<Int>{0, 2, 1, 8, 6})) << c.id;
            EXPECT_TRUE(Tilesheets::prerenderCallBack) << c.id;
        }
    }
    // The last waiting load is never completed here. Its callback refers to a loop variable that
    // no longer exists, so the queue is emptied and the callback dropped, not run.
    Tilesheets::prerendering = false;
    Tilesheets::prerenderCallBack = nullptr;
    Tilesheets::toPreRender.clear();
    Tilesheets::releaseLoadingScreen();
}

TEST_F(LevelsTest, PlaceNamesAndFiles) {
    // The missing name comes back as the word null, the same word that opens a level text, while a
    // number without a file gives an empty path.
    EXPECT_EQ(Levels::placeToString(928), "null");
    EXPECT_EQ(Levels::placeToString(905), "Port O'Potty");
    EXPECT_EQ(Levels::fileFor(917), "levels/Towns/crablantisarena.map");
    EXPECT_EQ(Levels::fileFor(1234), "");
    // Pins the size of the table, so adding or removing a place means changing this number too.
    EXPECT_EQ(Levels::PLACES.size(), 35u);
}

}  // namespace
