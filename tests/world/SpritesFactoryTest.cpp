/*
 * Checks how a type number is turned into a game object and how a palette bitmap is drawn from a
 * list of such numbers. The factory tests look up ids and inspect the class, the type field and
 * the trace lines that come back. The palette tests go through the same ids but compare sizes and
 * pixels. They share the table and the pack that the fixture provides.
 */
#include "WorldTestSupport.h"
#include "effects/Scenery.h"
#include "effects/Water.h"
#include "enemies/PatrollingFishRed.h"
#include "enemies/PatrolFly.h"
#include "levelobjects/ColourLink.h"
#include "levelobjects/ColourLink_Blue.h"
#include "levelobjects/Door.h"
#include "levelobjects/RemoteControl.h"
#include "worldmap/MapPlayer.h"
#include "world/Entrance.h"
#include "world/GenericGameObject.h"

namespace {

class SpritesFactoryTest : public WorldTest {};

template <class T>
bool makes(Int type) {
    // A null result casts to null, so an id without a class and an id of another class both give
    // false. A derived class passes as its base.
    return std::dynamic_pointer_cast<T>(Sprites::getGameObjectByType(type)) != nullptr;
}

TEST_F(SpritesFactoryTest, IdsMakeTheirClasses) {
    EXPECT_TRUE(makes<Entrance>(1));
    EXPECT_TRUE(makes<PatrolFly>(6));
    EXPECT_TRUE(makes<Door>(12));
    EXPECT_TRUE(makes<Water>(17));
    EXPECT_TRUE(makes<RemoteControl>(44));
    EXPECT_TRUE(makes<ColourLink>(68));
    EXPECT_TRUE(makes<PatrollingFishRed>(77));
    EXPECT_TRUE(makes<MapPlayer>(93));
    EXPECT_TRUE(makes<GenericGameObject>(96));
    // The blue pad is its own class, a kind of colour pad.
    EXPECT_TRUE(makes<ColourLink_Blue>(69));
    EXPECT_TRUE(makes<ColourLink>(69));
}

TEST_F(SpritesFactoryTest, EveryListedIdHasAClassAndCarriesIt) {
    for (Int id = 1; id <= 98; ++id) {
        auto object = Sprites::getGameObjectByType(id);
        if (id == 49 || id == 86) {
            EXPECT_EQ(object, nullptr) << id;
            continue;
        }
        // Stops the test here, because the next line reads through the pointer.
        ASSERT_NE(object, nullptr) << id;
        EXPECT_EQ(object->type, id);
    }
}

TEST_F(SpritesFactoryTest, IdsWithoutAClassGiveNothing) {
    // All seven ids return null, but the trace differs: 86 is reported as lacking a class, while 0
    // is passed over silently.
    for (Int id : {0, 49, 86, 99, -1, 301, 100000}) EXPECT_EQ(Sprites::getGameObjectByType(id), nullptr) << id;
    EXPECT_TRUE(traced("no object class for type 86"));
    EXPECT_FALSE(traced("no object class for type 0"));
}

TEST_F(SpritesFactoryTest, SceneryIdsKeepTheirId) {
    for (Int id : {100, 187, 300}) {
        auto scenery = std::dynamic_pointer_cast<Scenery>(Sprites::getGameObjectByType(id));
        ASSERT_NE(scenery, nullptr);
        EXPECT_EQ(scenery->type, id);
    }
}

TEST_F(SpritesFactoryTest, EachCallMakesAFreshObjectThatIsNotInTheTable) {
    auto a = Sprites::getGameObjectByType(Sprites::DOOR);
    auto b = Sprites::getGameObjectByType(Sprites::DOOR);
    EXPECT_NE(a, b);
    // Compares pointers, so two objects sharing one property map would fail here.
    EXPECT_NE(a->properties, b->properties);
    EXPECT_EQ(Sprites::findByType(Sprites::DOOR), nullptr);
    EXPECT_TRUE(Sprites::spriteCanBeHit.empty());
}

TEST_F(SpritesFactoryTest, PaletteHasOneCellPerEntry) {
    auto palette = Sprites::createPalette({1, 2, 3, 4, 5}, 2);
    // Each cell takes 33 pixels, 32 of image and one of gap. Two columns give 66, and five entries
    // need three rows, giving 99.
    EXPECT_EQ(palette->width(), 66);
    EXPECT_EQ(palette->height(), 99);
    EXPECT_TRUE(traced("createPalette(1,2,3,4,5, 2)"));
}

TEST_F(SpritesFactoryTest, PaletteCopiesTheBottomCentreOfEachEditorFrame) {
    // Entrance's stand-in names no image; the door's image gets a frame.
    auto frame = std::make_shared<Bitmap>(64, 48, 0xFF00FF00u);
    // The square is 32 pixels wide: (64 - 32) / 2 = 16 from the left, and 48 - 32 = 16 from the
    // top.
    frame->setPixel(16, 16, 0xFFFF0000u);  // top-left of the copied square
    pack->frameBitmap = frame;
    pack->addImage("door0001", 1, 64, 48);
    auto palette = Sprites::createPalette({0, 12, 49}, 3);
    EXPECT_EQ(palette->getPixel(0, 0), 0xFF000000u);        // zero entry: fill colour
    EXPECT_EQ(palette->getPixel(33, 0), 0xFFFF0000u);       // the square's corner
    EXPECT_EQ(palette->getPixel(33 + 31, 31), 0xFF00FF00u);
    EXPECT_EQ(palette->getPixel(33 + 32, 0), 0xFF000000u);  // the one-pixel gap
    EXPECT_EQ(palette->getPixel(66, 0), 0xFF000000u);       // no class: fill colour
}

}  // namespace
