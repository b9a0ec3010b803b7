/*
 * Checks that the lighthouse picks its lit or unlit image from the progress of three levels, and
 * its position, size and facing from the current place. Each case sets the place and the level
 * values first, then adds a new lighthouse and reads the result from its rig. Both inputs are
 * global, so the fixture puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "effects/Lighthouse.h"
#include "platform/Assets.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "world/WorldTestSupport.h"

namespace {

class LighthouseTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Assets::init();
    }
    void TearDown() override {
        for (const char* level : {"LEVEL_101", "LEVEL_102", "LEVEL_103"}) Quests::setByName(level, 0);
        Map::place = 1;
        WorldTest::TearDown();
    }
    // The y and z given here are a starting point: the lighthouse moves itself from them, for
    // example from x 1000 to 1050 in place 900.
    std::shared_ptr<Lighthouse> place(Float x, Float z) {
        auto lighthouse = std::make_shared<Lighthouse>();
        Sprites::add(lighthouse, true, true, x, 0, z);
        return lighthouse;
    }
};

TEST_F(LighthouseTest, LitOnlyOnceTheFirstThreeLevelsAreDone) {
    struct Case {
        Int place;
        Int done;  // how many of LEVEL_101..103 are above 0
        const char* slot;
        const char* attachment;
    };
    const Case cases[] = {
        {900, 3, "mapLighthouse0001", "mapLighthouse0002"},
        {900, 2, "mapLighthouse0001", "mapLighthouse0001"},
        {909, 3, "lighthouseTown1", "lighthouseTown0002"},
        {909, 0, "lighthouseTown1", "lighthouseTown0001"},
    };
    for (const Case& c : cases) {
        Map::place = c.place;
        const char* levels[] = {"LEVEL_101", "LEVEL_102", "LEVEL_103"};
        // With done at 2, the first two levels get 1 and LEVEL_103 gets 0, which must leave the
        // light off.
        for (Int i = 0; i < 3; ++i) Quests::setByName(levels[i], i < c.done ? 1 : 0);
        auto lighthouse = place(1000, 2000);
        ASSERT_TRUE(lighthouse->rig);
        EXPECT_EQ(lighthouse->rig->getSlotAttachment(c.slot), c.attachment) << c.place << " " << c.done;
        if (c.place == 900) {
            EXPECT_EQ(lighthouse->x, 1050);
            EXPECT_EQ(lighthouse->frameWidth, 480);
            EXPECT_EQ(lighthouse->frameHeight, 800);
        } else {
            EXPECT_EQ(lighthouse->x, 1085);
            EXPECT_EQ(lighthouse->z, 2000 - 1 - 130);
            EXPECT_EQ(lighthouse->facing, -1);
        }
        lighthouse->update();  // the base update advances the skeleton
    }
}

}  // namespace
