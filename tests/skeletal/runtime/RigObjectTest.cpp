/*
 * Checks how a map object of type 80 turns its text properties and the flag of its cell into a
 * placed, posed Rig. The fixture builds a small grid and starts the sprite list. place() writes
 * the cell flag and creates the object; start() then registers it and runs its own start, so
 * properties must be edited between the two. Later tests call update() directly to follow camera,
 * parallax and mirroring.
 */
#include <limits>
#include <memory>
#include <string>

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "skeletal/runtime/AnimationState.h"
#include "skeletal/runtime/Rig.h"
#include "skeletal/runtime/RigFixture.h"
#include "skeletal/runtime/RigObject.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/SkeletonAnimation.h"
#include "skeletal/runtime/TrackEntry.h"
#include "world/Sprites.h"

namespace {
// The object stands at (400, 300) in level pixels, on cell (5, 3) of a 20 by
// 10 grid.
class RigObjectTest : public RigFixture {
protected:
    // The base fixture comes first and is torn down last. Map and Sprites are static state shared
    // by all tests, so both are set afresh here.
    void SetUp() override {
        RigFixture::SetUp();
        Map::init(20, 10);
        Map::inTown = 0;
        Sprites::start();
    }
    void TearDown() override {
        Sprites::clearAll();
        Map::inTown = 0;
        RigFixture::TearDown();
    }

    // Writes the flag into layer 2 of the cell under the object but neither registers nor starts
    // it, so a test can still change its properties.
    std::shared_ptr<RigObject> place(Int flag, const std::string& rigName = "hero") {
        auto o = std::make_shared<RigObject>();
        (*o->properties)["Rig"] = rigName;
        Map::updateCell(Map::getCell(5, 3), 2, flag);
        o->x = 400;
        o->y = 300;
        return o;
    }
    // Registration comes before the object's own start, with the position it has at that moment.
    static void start(const std::shared_ptr<RigObject>& o) {
        Sprites::add(o, true, false, o->x, o->y, o->z);
        o->start();
    }
};
}  // namespace

TEST_F(RigObjectTest, FreshObjectHasItsEditorDefaults) {
    RigObject o;
    EXPECT_EQ(o.type, 80);
    EXPECT_EQ(o.fileName, "Rig");
    EXPECT_EQ(o.layer, 3);
    EXPECT_EQ(o.offSet, 0);
    EXPECT_EQ(o.flags, (std::vector<Int>{10, 11, 12, 14, 13}));
    const GameObject::Properties expected = {{"Rig", ""},         {"Skin", ""},          {"Animation", "animation"},
                                             {"Flip[b]", "false"}, {"X offset", "0"},      {"Z offset", "0"},
                                             {"Play Random[b]", "false"}};
    EXPECT_EQ(*o.properties, expected);
    // Type 80 must also lead back to this class through the sprite lookup.
    EXPECT_EQ(std::dynamic_pointer_cast<RigObject>(Sprites::getGameObjectByType(80)) != nullptr, true);
}

TEST_F(RigObjectTest, CellFlagPicksLayerParallaxAndTint) {
    struct Case {
        Int flag;
        Int layer;
        Float dy;
        Float offSet;
        Float red;
    };
    // y also loses 1 in the inherited start; the tint then eases up by 0.05
    // in the update that start runs.
    const Case cases[] = {{10, 0, 540 * 0.13, 0.13, 0.45}, {11, 1, 540 * 0.08, 0.08, 0.65}, {12, 2, 2, 0, 1},
                          {13, 5, 2, 0, 1},           {14, 3, 2, 0, 1},           {0, 3, 0, 0, 1}};
    for (const auto& c : cases) {
        auto o = place(c.flag);
        start(o);
        EXPECT_EQ(o->flag, c.flag);
        EXPECT_EQ(o->layer, c.layer) << c.flag;
        // With flag 10, for example, y ends at 300 - 1 + 70.2 = 369.2.
        EXPECT_NEAR(o->y, 300 - 1 + c.dy, 1e-9) << c.flag;
        EXPECT_EQ(o->offSet, c.offSet) << c.flag;
        EXPECT_NEAR(o->red, c.red, 1e-9) << c.flag;
        EXPECT_TRUE(o->alwaysOnScreen);
        ASSERT_NE(o->rig, nullptr);
        // Two steps within the start, after the construction's own.
        EXPECT_NEAR(o->rig->state->getCurrent(0)->time, 3 * 0.016, 1e-12);
        EXPECT_EQ(o->rig->currentAnimation(), "animation");
        // Each case needs an empty sprite list, or the object of the previous flag would still be
        // registered.
        Sprites::clearAll();
        Sprites::start();
    }

    // A cell far outside the grid (its index beyond any Int) has flag 0.
    auto far = place(10);
    // The two steps of the helper are written out so that the cell coordinates can be overwritten
    // between them.
    Sprites::add(far, true, false, far->x, far->y, far->z);
    far->c = std::numeric_limits<Int>::max();
    far->r = 7;
    far->start();
    EXPECT_EQ(far->flag, 0);
    EXPECT_EQ(far->layer, 3);
}

TEST_F(RigObjectTest, FlipOffsetsSkinAndRandomStart) {
    auto o = place(14);
    auto& p = *o->properties;
    p["Flip[b]"] = "true";
    p["X offset"] = "-40";
    p["Z offset"] = "12px";
    p["Skin"] = "gold";
    p["Animation"] = "walk";
    p["Play Random[b]"] = "yes";
    start(o);
    EXPECT_EQ(o->facing, -1);
    EXPECT_EQ(o->x, 360);
    // The leading number of "12px" counts and the rest is dropped; start then takes 1 from z,
    // which gives 11.
    EXPECT_EQ(o->z, 12 - 1);
    EXPECT_EQ(o->rig->currentSkin(), "gold");
    EXPECT_TRUE(o->rig->skeleton->flipX);
    // Placed by update at the adjusted position.
    EXPECT_DOUBLE_EQ(o->rig->renderer->x, 360);
    EXPECT_DOUBLE_EQ(o->rig->renderer->y, o->y + o->z);

    // An offset that does not begin with a number counts as 0, so x stays at 400.
    auto plain = place(14);
    (*plain->properties)["X offset"] = "left";
    start(plain);
    EXPECT_EQ(plain->x, 400);
    EXPECT_EQ(plain->facing, 1);
}

TEST_F(RigObjectTest, BackLayersMoveWithParallax) {
    auto o = place(10);
    start(o);
    // The camera centred on the object: no offset.
    Map::cameraLeft = o->x - 960;
    // 960 and 540 are the distances from the camera's corner to the screen centre.
    Map::cameraTop = o->y + o->z - 540;
    o->update();
    EXPECT_NEAR(o->ho, 0, 1e-9);
    EXPECT_NEAR(o->vo, 0, 1e-9);
    // 100 pixels further right: the skeleton moves 87 pixels on screen.
    Map::cameraLeft += 100;
    o->update();
    // Flag 10 has the factor 0.13, so 100 pixels of camera travel give an offset of 13 and a
    // screen x of 960 - 100 + 13 = 873.
    EXPECT_NEAR(o->ho, 13, 1e-9);
    EXPECT_NEAR(o->rig->renderer->x, 960 - 87, 1e-9);
    // Mirrored, the offset is mirrored too.
    o->facing = -1;
    o->update();
    // Facing left subtracts the 13 instead of adding it, which gives 847.
    EXPECT_NEAR(o->rig->renderer->x, 960 - 100 - 13, 1e-9);
}

TEST_F(RigObjectTest, EmptyRigDrawsAsAPlainObjectAndTownsGetAFrame) {
    auto plain = place(12, "");
    start(plain);
    EXPECT_EQ(plain->rig, nullptr);
    EXPECT_EQ(plain->layer, 2);
    EXPECT_EQ(plain->frameWidth, 0);

    Map::inTown = 1;
    auto sized = place(0, "rootless");
    (*sized->properties)["Animation"] = "normal";
    start(sized);
    // In town the rootless skeleton, which brings no size of its own, gets a frame of 480 by 480;
    // hero below keeps the size from its skeleton data.
    EXPECT_EQ(sized->frameWidth, 480);
    EXPECT_EQ(sized->frameHeight, 480);
    auto hero = place(0);
    start(hero);
    EXPECT_EQ(hero->frameWidth, 100);
    EXPECT_EQ(hero->frameHeight, 151);
}
