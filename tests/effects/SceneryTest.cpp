/*
 * Checks how level scenery and tile decorations turn text properties, the flags of map cells and
 * the current place into position, layer, size, tint and parallax. A piece is built, given its
 * properties, added to the sprite table and then started; start comes last because it works from
 * the properties and the position. The map, the place and the town switch are global and have to
 * be set before the piece that reads them. Drawing is read back from two recording packs, one for
 * scenery and one for decorations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/Main.h"
#include "effects/Scenery.h"
#include "effects/TileDecoration.h"
#include "world/Utils.h"
#include "world/WorldTestSupport.h"

namespace {

class SceneryTest : public WorldTest {
protected:
    std::shared_ptr<RecordingPack> scenery;
    std::shared_ptr<RecordingPack> endoflevel;

    void SetUp() override {
        WorldTest::SetUp();
        scenery = std::make_shared<RecordingPack>();
        // The odd width of 101 makes rounding visible when the piece is scaled by 1.5.
        scenery->addImage("scenery_0", 10, 101, 60);
        scenery->addImage("scenery_200", 20, 50, 50);
        endoflevel = std::make_shared<RecordingPack>();
        // Covers numbers 0 to 21, the full range a decoration can pick at random, so the index is
        // always 100 plus the number.
        for (Int i = 0; i <= 21; ++i) endoflevel->addImage("scenery_" + std::to_string(i), 100 + i, 40, 30);
        Tilesheets::scenery = scenery;
        Tilesheets::endoflevel = endoflevel;
    }
    void TearDown() override {
        Tilesheets::scenery = nullptr;
        Tilesheets::endoflevel = nullptr;
        Map::place = 1;
        WorldTest::TearDown();
    }

    static void setFlag(Int column, Int row, Int flag) { Map::updateCell(Map::getCell(column, row), 2, flag); }

    // A piece placed on the cell as the level places it, with properties.
    std::shared_ptr<Scenery> placeScenery(Int type, Int column, Int row, const GameObject::Properties& set = {}) {
        auto piece = std::make_shared<Scenery>(type);
        for (const auto& [key, value] : set) (*piece->properties)[key] = value;
        // Stands at the middle of the cell's bottom edge: column 3, row 4 gives x 280 and y 400.
        // The tests expect y 399, one pixel higher.
        Sprites::add(piece, true, false, column * 80.0 + 40, (row + 1) * 80.0, 0);
        piece->start();
        return piece;
    }
};

TEST_F(SceneryTest, PropertiesFlipShiftAndScale) {
    struct Case {
        std::string key, value;
        Float dx, dy;
        Int facing;
        Float scale;
    };
    // Of the flip values tried, only the exact lowercase "false" leaves the piece unflipped.
    // Offsets lose their fraction, so 12.7 moves it by 12, and text that is no usable number
    // counts as no offset or a scale of 1.
    const Case cases[] = {
        {"Flip[b]", "False", 0, 0, -1, 1},   {"Flip[b]", "yes", 0, 0, -1, 1},    {"Flip[b]", "false", 0, 0, 1, 1},
        {"X offset", "12.7", 12, 0, 1, 1},   {"X offset", "-30", -30, 0, 1, 1},  {"X offset", "left", 0, 0, 1, 1},
        {"Y offset", "15", 0, 15, 1, 1},     {"Scale", "1.5", 0, 0, 1, 1.5},     {"Scale", "nan", 0, 0, 1, 1},
        {"Scale", "huge", 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        auto piece = placeScenery(100, 3, 4, {{c.key, c.value}});
        EXPECT_EQ(piece->x, 280 + c.dx) << c.key << "=" << c.value;
        EXPECT_EQ(piece->y, 399 + c.dy) << c.key << "=" << c.value;
        EXPECT_EQ(piece->facing, c.facing) << c.key << "=" << c.value;
        EXPECT_EQ(piece->xScale, c.scale) << c.key << "=" << c.value;
        EXPECT_EQ(piece->layer, 0);
    }
    auto big = placeScenery(100, 3, 4, {{"Scale", "1.5"}});
    // 101 * 1.5 = 151.5 is rounded up to 152. Only the frame size grows; width and height keep the
    // image's own size.
    EXPECT_EQ(big->frameWidth, 152);
    EXPECT_EQ(big->frameHeight, 90);
    EXPECT_EQ(big->width, 101);
    EXPECT_EQ(big->height, 60);
    EXPECT_TRUE(traced("Scale"));

    EXPECT_EQ(Scenery(300).fileName, "scenery_200");
    Scenery outside(150);
    EXPECT_EQ(outside.flags, (std::vector<Int>{10, 11, 12, 14, 13}));
    EXPECT_TRUE(outside.properties->count("Y offset"));
    // Must be set before the piece is constructed, since its flags and default properties are
    // already read right after that. In town the last flag is 24 instead of 13 and there is no "Y
    // offset".
    Map::inTown = 1;
    Scenery town(150);
    EXPECT_EQ(town.flags.back(), 24);
    EXPECT_FALSE(town.properties->count("Y offset"));
    Map::inTown = 0;
}

TEST_F(SceneryTest, CellFlagChoosesLayerShiftParallaxAndTint) {
    struct Case {
        Int place, flag, layer;
        Float shift, offSet, red, green, blue;
    };
    // The far layers sink by 540 times their parallax factor: 540 * 0.13 = 70.2 puts flag 10 at y
    // 469.2, and 540 * 0.08 = 43.2 does it for flag 11. The tint of those two also depends on the
    // place; the other flags keep full colour.
    const Case cases[] = {
        {2, 10, 0, 540 * 0.13, 0.13, 0.25, 0.55, 0.67}, {913, 10, 0, 540 * 0.13, 0.13, 0.25, 0.55, 0.67},
        {3, 10, 0, 540 * 0.13, 0.13, 0.9, 0.34, 0.4},   {1, 10, 0, 540 * 0.13, 0.13, 0.4, 0.8, 0.8},
        {909, 11, 1, 540 * 0.08, 0.08, 1.0, 0.6, 0.6},  {1, 11, 1, 540 * 0.08, 0.08, 0.6, 1.0, 1.0},
        {2, 11, 1, 540 * 0.08, 0.08, 0.45, 0.75, 0.87}, {1, 12, 2, 2, 0, 1, 1, 1},
        {1, 14, 2, 2, 0, 1, 1, 1},                       {1, 13, 5, 2, 0, 1, 1, 1},
        {1, 17, 0, 0, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        Map::place = c.place;
        setFlag(5, 4, c.flag);
        // The piece ends at x 640, which is in column 8, so looking up the flag after the shift
        // would read the wrong cell.
        auto piece = placeScenery(100, 5, 4, {{"X offset", "200"}});  // the offset does not change the cell read
        EXPECT_EQ(piece->flag, c.flag);
        EXPECT_EQ(piece->layer, c.layer) << c.place << "/" << c.flag;
        EXPECT_NEAR(piece->y, 399 + c.shift, 1e-9) << c.place << "/" << c.flag;
        EXPECT_EQ(piece->offSet, c.offSet);
        EXPECT_EQ(piece->red, c.red) << c.place << "/" << c.flag;
        EXPECT_EQ(piece->green, c.green);
        EXPECT_EQ(piece->blue, c.blue);
    }

    // Parallax: a far piece crosses the screen at 0.87 of the camera's speed.
    Map::place = 2;
    setFlag(5, 4, 10);
    auto far = placeScenery(100, 5, 4);
    Map::cameraLeft = 0;
    far->update();
    scenery->draws.clear();
    far->draw();
    const Float screen0 = scenery->draws.at(0).x;
    Map::cameraLeft = 100;
    // The update has to come before the draw, because it works out the offset from the camera: 100
    // * 0.13 = 13 pixels are given back, which leaves 87.
    far->update();
    scenery->draws.clear();
    far->draw();
    EXPECT_NEAR(screen0 - scenery->draws.at(0).x, 87, 1e-9);
    EXPECT_EQ(scenery->draws[0].red, 0.25);

    // World maps keep the offsets at 0.
    Map::place = 934;
    // Clears what the earlier updates left behind. The camera is still at 100, so any parallax
    // applied here would show in ho.
    far->ho = 0;
    far->vo = 0;
    far->update();
    EXPECT_EQ(far->ho, 0);
    EXPECT_EQ(far->vo, 0);
}

TEST_F(SceneryTest, TileDecorationDefaultsStartAndDraw) {
    // Seeding twice with the same number lets the test take the three random values first and then
    // have the constructor draw the same ones. It depends on their order: rotation, image number,
    // flip.
    Random::seed(99);
    const Float r1 = Random::next(), r2 = Random::next(), r3 = Random::next();
    Random::seed(99);
    TileDecoration decoration;
    const Float rotation = std::stod(decoration.properties->at("Rotation"));
    // Maps 0 to 1 onto -15 to 15 degrees; a draw of 0.5 gives no turn.
    EXPECT_DOUBLE_EQ(rotation, r1 * 2 * Utils::DEGREES_15 - Utils::DEGREES_15);
    EXPECT_EQ(decoration.properties->at("Image Number"), std::to_string(static_cast<int>(std::floor(r2 * 22))));
    EXPECT_EQ(decoration.properties->at("Flip[b]"), r3 < 0.5 ? "false" : "true");
    EXPECT_EQ(decoration.layer, 10);
    EXPECT_EQ(decoration.alignment, 3);

    struct Case {
        std::string number, rotation, flip;
        Int image, facing;
        Float turn;
    };
    // Here only the exact "true" flips, so "True" and "yes" do not, the reverse of the scenery's
    // rule. An infinite rotation falls back to 0.001, and number 99 has no image.
    const Case cases[] = {
        {"4", "0.2", "true", 104, -1, 0.2},   {"21", "-0.1", "True", 121, 1, -0.1},
        {"3", "inf", "yes", 103, 1, 0.001},   {"99", "0.1", "false", -1, 1, 0.1},
    };
    for (const Case& c : cases) {
        auto piece = std::make_shared<TileDecoration>();
        (*piece->properties)["Image Number"] = c.number;
        (*piece->properties)["Rotation"] = c.rotation;
        (*piece->properties)["Flip[b]"] = c.flip;
        Sprites::add(piece, true, false, 440, 480, 0);
        piece->start();
        EXPECT_EQ(piece->image, c.image) << c.number;
        EXPECT_EQ(piece->facing, c.facing) << c.flip;
        EXPECT_EQ(piece->rotation, c.turn) << c.rotation;
        EXPECT_EQ(piece->y, 480 - 41);
        endoflevel->draws.clear();
        piece->draw();
        // A missing image, held as -1, must draw nothing at all.
        EXPECT_EQ(endoflevel->draws.size(), c.image >= 0 ? 1u : 0u);
    }
    EXPECT_TRUE(traced("scenery_99"));
    EXPECT_TRUE(traced("Rotation"));
}

}  // namespace
