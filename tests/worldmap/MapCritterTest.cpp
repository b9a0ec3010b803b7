#include <cmath>
#include <memory>

#include "effects/PopUpParticle.h"
#include "world/Utils.h"
#include "worldmap/MapCritter.h"
#include "worldmap/WorldMapTestSupport.h"

namespace {

class MapCritterTest : public WorldMapTest {
protected:
    std::shared_ptr<MapCritter> critter(Int kind, Float x = 2000, Float z = 1600) {
        auto c = std::make_shared<MapCritter>(kind);
        Sprites::add(c, false, true, x, 1, z + 1);
        return c;
    }
};

TEST_F(MapCritterTest, KindsChooseTheirSkeletonsAndAllWander) {
    for (Int kind = MapCritter::CRITTER_TREEVALE; kind <= MapCritter::CRITTER_MOON; ++kind) {
        auto c = critter(kind);
        EXPECT_EQ(c->rig != nullptr, kind <= MapCritter::CRITTER_WASTELANDS) << kind;
        EXPECT_EQ(c->ho, kind == MapCritter::CRITTER_TREEVALE ? -10 : 0);
        c->update();
        EXPECT_EQ(c->state, Sprites::STATE_MOVING) << "timer 0: it sets off on its first frame";
        EXPECT_EQ(c->x, 2000) << kind;
        // Its first strolling step: a thirtieth of its walking speed, along its
        // heading, and that far it goes.
        const Float walk = c->rigName == "townAnimalOctopus" ? 1 : 2;
        EXPECT_EQ(c->walkSpeed, walk) << kind;
        c->update();
        EXPECT_NEAR(std::hypot(c->vx, c->vz), walk / 30, 1e-12) << kind;
        EXPECT_NEAR(std::atan2(c->vz, c->vx), std::atan2(std::sin(c->angle), std::cos(c->angle)), 1e-9) << kind;
        EXPECT_DOUBLE_EQ(c->x, 2000 + c->vx) << kind;
        EXPECT_DOUBLE_EQ(c->z, 1600 + c->vz) << kind;
        EXPECT_FALSE(c->canBeHit);
    }
}

// Strictly below 160 pixels; the last token in the list wins; it calms down
// beyond 480 from its target.
TEST_F(MapCritterTest, TokensBelowOneSixtyScareItAndTheLastOneWins) {
    auto c = critter(MapCritter::CRITTER_MOON);
    auto first = walkingToken(c->x - 160, c->z);
    c->update();
    EXPECT_NE(c->state, Sprites::STATE_PANIC) << "exactly 160";
    first->x = c->x - 150;
    auto second = walkingToken(c->x, c->z + 100);
    c->update();
    EXPECT_EQ(c->state, Sprites::STATE_PANIC);
    EXPECT_EQ(c->target, second);
    EXPECT_NEAR(c->targetAngle, -Utils::DEGREES_90, 1e-9) << "straight away from the second token";
    first->x = 9000;
    second->x = c->x + 480;
    second->z = c->z;
    c->update();
    EXPECT_EQ(c->state, Sprites::STATE_PANIC) << "480: still fleeing";
    second->x = c->x + 481;
    second->z = c->z;
    c->update();
    EXPECT_NE(c->state, Sprites::STATE_PANIC);
}

// A startled animal runs off in dust but pops up no exclamation mark: on the
// world map that mark means a place the story waits at.
TEST_F(MapCritterTest, AStartledAnimalShowsNoExclamationMark) {
    for (Int kind : {MapCritter::CRITTER_TREEVALE, MapCritter::CRITTER_PIRATE, MapCritter::CRITTER_MOON}) {
        SCOPED_TRACE(kind);
        auto c = critter(kind);
        walkingToken(c->x - 100, c->z);
        const int before = countInTable<PopUpParticle>();
        c->update();
        ASSERT_EQ(c->state, Sprites::STATE_PANIC);
        EXPECT_EQ(countInTable<PopUpParticle>(), before);
        Sprites::clearAll();
    }
}

// A wall ten frames ahead: a quarter turn, no step this frame, tokens
// ignored for 60 frames while it keeps fleeing.
TEST_F(MapCritterTest, AWallAheadTurnsItAQuarterAndMakesItDeafForSixtyFrames) {
    auto c = critter(MapCritter::CRITTER_MOON, 2000, 1600);
    auto t = walkingToken(1900, c->z);
    c->update();
    ASSERT_EQ(c->state, Sprites::STATE_PANIC);
    c->angle = 0;
    c->moveSpeed = 5;
    for (Int col = 0; col < 60; ++col)
        for (Int row = 0; row < 40; ++row) setTile(col, row, 1);
    setTile(Map::xToColumn(c->x + 50), Map::yToRow(c->y + c->z), 0);  // sea ahead
    const Float x = c->x;
    c->update();
    EXPECT_EQ(c->x, x) << "no step into the wall";
    EXPECT_EQ(c->playerDelay, 60);
    EXPECT_NEAR(c->targetAngle, c->angle + Utils::DEGREES_90, 1e-9);
    const Float turned = c->targetAngle;
    t->x = c->x - 100;
    t->z = c->z + 50;
    setTile(Map::xToColumn(c->x + 50), Map::yToRow(c->y + c->z), 1);
    c->update();
    EXPECT_EQ(c->targetAngle, turned) << "not re-aimed by the token";
    EXPECT_EQ(c->state, Sprites::STATE_PANIC);
    EXPECT_EQ(c->facing, c->vx < 0 ? 1 : -1);
}

}  // namespace
