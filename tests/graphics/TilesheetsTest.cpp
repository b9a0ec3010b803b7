/*
 * Checks how art folders are chosen for a sheet type and a place, and what state is left once
 * packs are built from them. The plain tests read folderList alone; TilesheetsBuild runs
 * createTileSheet and reads back the static packs, flags, image numbers and fonts; ResetScenery
 * writes tiny images to a temporary asset root and checks which image lands at which index. Packs,
 * fonts, tile numbers and the asset root are statics that outlive a test, so the tests reset or
 * overwrite those they depend on.
 */
#include "graphics/Tilesheets.h"

#include <gtest/gtest.h>

#include "app/Game.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "platform/Assets.h"
#include "platform/Bitmap.h"
#include "platform/Files.h"
#include "quests/Conversation.h"
#include "quests/OptionWheel.h"
#include "support/PngWriter.h"
#include "support/TempFolder.h"
#include "ui/HUD.h"
#include "world/Map.h"

namespace {

using Folders = std::vector<std::string>;

TEST(TilesheetsFolders, TablesPerTypeAndPlace) {
    EXPECT_EQ(Tilesheets::folderList(0, -1), (Folders{"art/sprites/generic/", "art/controls/gamepad/"}));
    EXPECT_EQ(Tilesheets::folderList(0, 905), Tilesheets::folderList(0, 913));
    // The two lists may differ in their first folder only, so the rest is compared from begin() +
    // 1, which needs both lists to be non-empty.
    Folders town = Tilesheets::folderList(0, 905), wastelandTown = Tilesheets::folderList(0, 909);
    EXPECT_EQ(Folders(town.begin() + 1, town.end()), Folders(wastelandTown.begin() + 1, wastelandTown.end()));
    EXPECT_NE(town[0], wastelandTown[0]);
    EXPECT_EQ(Tilesheets::folderList(0, 0),
              (Folders{"art/sprites/forest_generic/", "art/sprites/generic/", "art/sprites/levels_generic/",
                       "art/controls/keyboard/", "art/controls/gamepad/"}));
    // Place 4 shares the forest foreground and the pirate sprites.
    EXPECT_EQ(Tilesheets::folderList(1, 4), (Folders{"art/overlay/", "art/foregrounds/forest/"}));
    EXPECT_EQ(Tilesheets::folderList(0, 4)[0], "art/sprites/pirate_generic/");
    EXPECT_EQ(Tilesheets::folderList(2, -1), (Folders{"art/towns_bg/world_map_bg/"}));
    EXPECT_EQ(Tilesheets::folderList(2, 903), (Folders{"art/towns_bg/treevale_lighthouse_bg/"}));
    EXPECT_EQ(Tilesheets::folderList(8, 0).size(), 10u);
    EXPECT_EQ(Tilesheets::folderList(5, 923),
              (Folders{"art/forest/", "art/tiles_generic/", "art/scenery/scenery1/"}));
    EXPECT_TRUE(Tilesheets::folderList(0, 999).empty());
    EXPECT_TRUE(Tilesheets::folderList(9, 0).empty());
}

TEST(TilesheetsFolders, EndOfLevelFollowsTheCurrentPlaceAndArea) {
    Int place = Map::place, area = Game::currentArea;
    Game::currentArea = 3;
    // The second argument is ignored for type 6: place 921 picks Area1 although currentArea is 3
    // and 0 is passed, and place 901 falls back to currentArea, giving Area3 although 921 is
    // passed.
    Map::place = 921;
    EXPECT_EQ(Tilesheets::folderList(6, 0), (Folders{"art/endoflevel/", "art/scenery_tile_decorations/Area1/"}));
    Map::place = 901;
    EXPECT_EQ(Tilesheets::folderList(6, 921), (Folders{"art/endoflevel/", "art/scenery_tile_decorations/Area3/"}));
    // Both globals are put back by hand, as this test has no fixture. The checks above are
    // EXPECTs, which do not return early, so these lines are reached.
    Map::place = place;
    Game::currentArea = area;
}

TEST(TilesheetsFolders, ArenasAndEscapeUseTheirRegionsSideViewFolders) {
    const std::pair<Int, Int> regions[] = {{928, 0}, {929, 1}, {930, 3}, {931, 2}, {932, 4}, {933, 1}};
    for (auto [place, region] : regions)
        for (Int type : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " place " << place);
            EXPECT_EQ(Tilesheets::folderList(type, place), Tilesheets::folderList(type, region));
            // Two empty lists would also compare equal, so the match alone proves nothing.
            EXPECT_FALSE(Tilesheets::folderList(type, place).empty());
        }
}

// Packs built from the generated placeholder assets.
class TilesheetsBuild : public ::testing::Test {
protected:
    void SetUp() override { Assets::init(); }
    void TearDown() override {
        // The fonts are statics and would stay set for the next test.
        HUD::font = HUD::ammoFont = HUD::comboFont = HUD::rubyFont = HUD::diamondFont = nullptr;
        Conversation::font = nullptr;
        OptionWheel::font = nullptr;
    }
};

TEST_F(TilesheetsBuild, OverlayDropsTheHudFontsAndEndOfLevelTheDialogueFont) {
    Tilesheets::createTileSheet(1, -1);
    ASSERT_TRUE(Tilesheets::overlay);
    EXPECT_EQ(Tilesheets::overlay->tileFlags, 28);
    EXPECT_GE(Tilesheets::overlay->getIndex("flash_strip"), 0);
    HUD::initFonts();
    ASSERT_TRUE(HUD::font && HUD::ammoFont && HUD::comboFont && HUD::rubyFont && HUD::diamondFont);
    OptionWheel::font = std::make_shared<BitmapFont>("conversationfont", Tilesheets::overlay);
    // The extra reference keeps the old pack object alive after the static is replaced. Without it
    // the new pack could reuse the same address, and there would be nothing left to ask for its
    // image.
    auto old = Tilesheets::overlay;
    Tilesheets::createTileSheet(1, 0);
    EXPECT_FALSE(HUD::font || HUD::ammoFont || HUD::comboFont || HUD::rubyFont || HUD::diamondFont);
    EXPECT_FALSE(OptionWheel::font);
    EXPECT_NE(Tilesheets::overlay, old);
    EXPECT_FALSE(old->image);  // the old pack was cleared

    Tilesheets::createTileSheet(6, -1);
    Conversation::font = std::make_shared<BitmapFont>("conversationfont", Tilesheets::endoflevel);
    Tilesheets::createTileSheet(6, -1);
    EXPECT_FALSE(Conversation::font);
    EXPECT_EQ(Tilesheets::endoflevel->tileFlags, 28);
}

TEST_F(TilesheetsBuild, FlagsAndLookUpsAfterEachBuild) {
    Tilesheets::createTileSheet(0, -1);
    EXPECT_EQ(Tilesheets::game->tileFlags, 31);
    EXPECT_EQ(Tilesheets::IMAGE_TILE_DIVIDER, Tilesheets::game->getIndex("tile_divider"));
    EXPECT_GE(Tilesheets::IMAGE_TILE_DIVIDER, 0);

    Tilesheets::createTileSheet(5, -1);
    EXPECT_EQ(Tilesheets::scenery->tileFlags, 0);
    EXPECT_EQ(Tilesheets::IMAGE_FIRST_TILE, Tilesheets::scenery->getIndex("Tile_GrasslandsOrange0000"));
    // Map tile numbers count from the first tile, so with the first tile at image 10 and slime at
    // 14 the number would be 4.
    EXPECT_EQ(Map::TILE_SLIME, Tilesheets::scenery->getIndex("Tile_Slime") - Tilesheets::IMAGE_FIRST_TILE);
    EXPECT_EQ(Map::TILE_WATER, Tilesheets::scenery->getIndex("Tile_Water") - Tilesheets::IMAGE_FIRST_TILE);
    EXPECT_GT(Map::TILE_SLIME, 0);

    const std::pair<Int, Int> flags[] = {{2, 4}, {3, 3}, {4, 31}, {7, 28}, {8, 28}};
    // Pointers to the statics, not copies, because each pack is replaced by the createTileSheet
    // call in the loop. The order must match flags: type 2 fills background, 3 title, 4 menu, 7
    // levelup and 8 worldmap.
    const std::shared_ptr<TexturePack>* statics[] = {&Tilesheets::background, &Tilesheets::title, &Tilesheets::menu,
                                                     &Tilesheets::levelup, &Tilesheets::worldmap};
    for (std::size_t i = 0; i < 5; ++i) {
        Tilesheets::createTileSheet(flags[i].first, -1);
        ASSERT_TRUE(*statics[i]);
        EXPECT_EQ((*statics[i])->tileFlags, flags[i].second);
    }
}

TEST_F(TilesheetsBuild, APlaceWithoutFoldersKeepsThePreviousPack) {
    Tilesheets::createTileSheet(0, -1);
    auto before = Tilesheets::game;
    Tilesheets::createTileSheet(0, 999);
    EXPECT_EQ(Tilesheets::game, before);
    EXPECT_TRUE(Tilesheets::game->image);
    // The same pointer is not enough: a build that cleared the pack before finding the folder list
    // empty would leave it in place without a usable image.
    EXPECT_FALSE(Tilesheets::game->image->disposed());
}

// resetScenery against a small asset folder of its own.
class ResetScenery : public ::testing::Test {
protected:
    TempFolder root;
    void SetUp() override {
        for (const char* image : {"art/pirate/Tile_PirateCove0000.png", "art/tiles_generic/Tile_Slime.png",
                                  "art/tiles_generic/Tile_Water.png", "art/scenery/scenery2/rock.png",
                                  "art/map/grass/grass0000.png", "art/map/water/water0000.png",
                                  "art/map/moon/moon0000.png"})
            testpng::solid(root.path() + image, 8, 8, 0xFF808080);
        Files::setAssetRoot(root.path());
        // A world map pack left by an earlier test would otherwise supply the ocean tile that one
        // test expects to stay untouched.
        Tilesheets::worldmap = nullptr;
    }
    void TearDown() override {
        Files::setAssetRoot(LANTERN_BUILD_ASSETS);
        Tilesheets::worldmap = nullptr;
    }
};

TEST_F(ResetScenery, AreaFolderThenGenericTilesThenTheGivenFolders) {
    Tilesheets::resetScenery({"art/scenery/scenery2/"}, 923);
    EXPECT_EQ(Tilesheets::scenery->tileFlags, 31);
    // Place 923 puts the pirate folder first, then the generic tiles, then the caller's folder:
    // pirate 0, slime 1, water 2, rock 3.
    EXPECT_EQ(Tilesheets::scenery->getIndex("Tile_PirateCove0000"), 0);
    EXPECT_EQ(Tilesheets::scenery->getIndex("rock"), 3);
    EXPECT_EQ(Tilesheets::IMAGE_FIRST_TILE, 0);
    EXPECT_EQ(Map::TILE_SLIME, 1);
    EXPECT_EQ(Map::TILE_WATER, 2);
}

TEST_F(ResetScenery, WorldMapsTakeTheirTilesFromTheWorldMapPack) {
    Tilesheets::IMAGE_OCEAN_TILE = 55;
    Tilesheets::resetScenery({"art/scenery/scenery2/"}, 900);
    EXPECT_EQ(Tilesheets::scenery->getIndex("Tile_Slime"), 0);  // no area folder
    // Slime comes before water in the pack, so -1 and -2 cannot both be distances from one first
    // tile. World maps get these fixed numbers instead.
    EXPECT_EQ(Map::TILE_SLIME, -1);
    EXPECT_EQ(Map::TILE_WATER, -2);
    EXPECT_EQ(Tilesheets::IMAGE_OCEAN_TILE, 55);  // no world-map pack yet

    // Must come before resetScenery, which now reads the numbers from this pack: grass 0, water 1,
    // moon 2, and -1 for sand, which has no image here.
    Tilesheets::createTileSheet(8, 900);
    Tilesheets::resetScenery({"art/scenery/scenery2/"}, 934);
    EXPECT_EQ(Tilesheets::IMAGE_FIRST_TILE, 0);
    EXPECT_EQ(Tilesheets::IMAGE_OCEAN_TILE, 1);
    EXPECT_EQ(Tilesheets::IMAGE_MOON_TILE, 2);
    EXPECT_EQ(Tilesheets::IMAGE_SAND_TILE, -1);
}

// The arenas and the escape scene build on their region's area folder.
TEST_F(ResetScenery, ArenasTakeTheirRegionsAreaFolder) {
    const std::pair<Int, const char*> arenas[] = {
        {928, "art/forest/Tile_GrasslandsOrange0000"}, {929, "art/pirate/Tile_PirateCove0000"},
        {930, "art/wasteland/Tile_Wasteland0000"},     {931, "art/crablantis/Tile_Crablantis0000"},
        {932, "art/moon/Tile_Moon0000"},               {933, "art/pirate/Tile_PirateCove0000"}};
    for (const auto& [place, tile] : arenas) testpng::solid(root.path() + tile + ".png", 8, 8, 0xFF808080);
    for (const auto& [place, tile] : arenas) {
        SCOPED_TRACE(place);
        Tilesheets::IMAGE_FIRST_TILE = 7;
        Tilesheets::resetScenery({"art/scenery/scenery2/"}, place);
        // Keeps what follows the last slash, so art/moon/Tile_Moon0000 is looked up as
        // Tile_Moon0000.
        EXPECT_EQ(Tilesheets::scenery->getIndex(std::string(tile).substr(std::string(tile).rfind('/') + 1)), 0);
        EXPECT_EQ(Tilesheets::IMAGE_FIRST_TILE, 0);
        EXPECT_EQ(Map::TILE_SLIME, 1);
        EXPECT_EQ(Map::TILE_WATER, 2);
    }
}

TEST_F(ResetScenery, OtherPlacesKeepTheFirstTile) {
    // Place 999 leaves this 1 alone, and the tile numbers are still counted from it: slime is
    // image 0, giving 0 - 1 = -1, and water is image 1, giving 0.
    Tilesheets::IMAGE_FIRST_TILE = 1;
    Tilesheets::resetScenery({"art/scenery/scenery2/"}, 999);
    EXPECT_EQ(Tilesheets::IMAGE_FIRST_TILE, 1);
    EXPECT_EQ(Tilesheets::scenery->getIndex("Tile_Slime"), 0);
    EXPECT_EQ(Map::TILE_SLIME, -1);
    EXPECT_EQ(Map::TILE_WATER, 0);
}

}  // namespace
