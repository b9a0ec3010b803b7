#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Game.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Bitmap.h"
#include "platform/Files.h"
#include "world/Exit.h"
#include "world/Flags.h"
#include "world/Map.h"

namespace {

class LevelArtAssetsTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (auto* pack : {&Tilesheets::scenery, &Tilesheets::background, &Tilesheets::overlay, &Tilesheets::game,
                           &Tilesheets::endoflevel}) {
            if (*pack) (*pack)->clear();
            *pack = nullptr;
        }
        Tilesheets::IMAGE_FIRST_TILE = 0;
        Map::TILE_WATER = 0;
        Map::TILE_SLIME = 121;
        Map::TILE_RAIL = Map::TILE_RAIL_DOWN = Map::TILE_RAIL_UP = 0;
        Map::TILE_RAIL_TOP = Map::TILE_RAIL_TOP_UP = Map::TILE_RAIL_TOP_DOWN = 0;
        Map::place = 0;
    }

    static void expectImages(const TexturePack& pack, std::initializer_list<const char*> names) {
        for (const char* name : names) EXPECT_NE(pack.getIndex(name), -1) << name;
    }
};

// Tile id t of a forest level is image IMAGE_FIRST_TILE + t of the scenery
// pack: the area folder's images must come in id order, every one packed,
// and the generic tiles must follow at the ids the grid expects.
TEST_F(LevelArtAssetsTest, EveryForestTileIdLandsOnItsImage) {
    Map::place = 0;
    Tilesheets::resetScenery({"art/scenery/scenery1/"}, 0);
    const TexturePack& scenery = *Tilesheets::scenery;
    Int first = Tilesheets::IMAGE_FIRST_TILE;
    ASSERT_NE(first, -1);
    char name[64];
    for (Int id = 0; id <= 120; ++id) {
        std::snprintf(name, sizeof name, "Tile_GrasslandsOrange%04d", id);
        EXPECT_EQ(scenery.getIndex(name), first + id) << name;
        // With the ring; the solid tiles also carry a one-pixel overlap.
        const bool solid = id < 100 || id > 104;
        EXPECT_EQ(scenery.getData(first + id, Flags::DATA_WIDTH), solid ? 84 : 82) << name;
    }
    EXPECT_EQ(Map::TILE_SLIME, 121);  // the grid's default slime id
    EXPECT_GT(Map::TILE_WATER, 104);
    // The levels store water as 122; the surface texture joins the pack
    // right after it and moves only the rails, whose ids are looked up.
    EXPECT_EQ(Map::TILE_WATER, 122);
    EXPECT_EQ(scenery.getIndex("Tile_Water_Top"), first + 123);
    Map::start();
    EXPECT_EQ(Map::TILE_RAIL, 124);
    EXPECT_GT(Map::TILE_RAIL, 120);
    EXPECT_EQ(Map::TILE_RAIL_TOP_DOWN, Map::TILE_RAIL + 5);
    EXPECT_NE(Map::TILE_RAIL, Map::TILE_WATER);
}

TEST_F(LevelArtAssetsTest, ForestLevelAndTownPacksHoldTheirLayersAndObjects) {
    Map::place = 0;
    Game::currentArea = 1;
    for (Int type : {Tilesheets::BACKGROUND, Tilesheets::OVERLAY, Tilesheets::GAME, Tilesheets::ENDOFLEVEL})
        Tilesheets::createTileSheet(type, 0);
    expectImages(*Tilesheets::background, {"bg0", "bg1", "bg2"});
    expectImages(*Tilesheets::overlay, {"fg1", "fg2", "fg3", "fg4", "fg5", "fg6", "overlay", "SmokeCircle", "ink",
                                        "flash_strip"});
    expectImages(*Tilesheets::game, {"entranceWell", "entranceWellDestroyed", "entranceWellParticles01",
                                     "entranceWellParticles19", "level_end", "exit", "ruby", "diamond",
                                     "TorquoiseParticle", "RedParticle", "TownEntrance", "tile_divider"});
    expectImages(*Tilesheets::endoflevel, {"blackbar"});
    EXPECT_EQ(Tilesheets::background->getData(Tilesheets::background->getIndex("bg0"), Flags::DATA_WIDTH), 1922);

    // The overlay image is opaque and 50 % grey at its centre: neutral under
    // the overlay blend.
    auto overlay = Tilesheets::overlay->grabFrame("overlay", 0);
    ASSERT_TRUE(overlay);
    std::uint32_t centre = overlay->getPixel(overlay->width() / 2, overlay->height() / 2);
    EXPECT_EQ(centre >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((centre >> 8) & 0xFF), 128, 6);

    Map::place = 901;
    Tilesheets::createTileSheet(Tilesheets::BACKGROUND, 901);
    Tilesheets::createTileSheet(Tilesheets::OVERLAY, 901);
    expectImages(*Tilesheets::background, {"bg1", "townGround"});
    expectImages(*Tilesheets::overlay, {"fg0", "fg1", "fg2", "fg3", "fg7", "fg8"});
}

// The end flag is drawn centred on the exit's x, as its touch box is. A
// player walks up to the pole and stops there, from either side: the pole
// must stand in the middle third of the box, so a body (30 wide) against it
// is inside the box, not short of its edge.
TEST_F(LevelArtAssetsTest, TheEndFlagsPoleStandsInTheMiddleOfTheExitsBox) {
    const auto flag = Bitmap::decodeFile(Files::assetRoot() + "art/sprites/levels_generic/level_end.png");
    ASSERT_TRUE(flag);
    const Int box = Exit().width;
    // The pole: the columns opaque from the top row to the base.
    int left = flag->width(), right = -1;
    for (int x = 0; x < flag->width(); ++x) {
        bool whole = true;
        for (int y = 0; y < flag->height() - 12 && whole; ++y) whole = (flag->getPixel(x, y) >> 24) == 0xFF;
        if (whole) left = std::min(left, x), right = std::max(right, x);
    }
    ASSERT_GE(right, left) << "a pole from top to base";
    const double centre = flag->width() / 2.0;
    EXPECT_GE(left, centre - box / 6.0);
    EXPECT_LE(right + 1, centre + box / 6.0);
}

}  // namespace
