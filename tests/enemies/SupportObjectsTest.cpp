/*
 * Steps a generator that shields its linked objects and a medic that heals its linked members, and
 * checks their states, health and map tiles. Both find the objects they look after through their
 * linkages, which each test fills in by hand after start(). Sprites::update() runs a frame of the
 * world, so shields are renewed and wear off; calling update() on one object steps that object
 * alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EnemyFixture.h"
#include "bosses/Arena_Spawner.h"
#include "enemies/PirateMedic.h"
#include "enemies/ShieldGenerator.h"

namespace {

class SupportObjectsTest : public EnemyFixture {
protected:
    static std::shared_ptr<ShieldGenerator> placeGenerator(Int column, Int row,
                                                           const char* visible = "true") {
        auto generator = std::make_shared<ShieldGenerator>();
        // The x is the middle of the column and the y the bottom edge of the row: column 5, row 5
        // gives 440 and 480.
        Sprites::add(generator, true, false, column * 80.0 + 40, (row + 1) * 80.0, 0);
        (*generator->properties)["Start Visible[b]"] = visible;
        // Must follow the property: start() settles whether the generator begins shown with its
        // tile blocked, or hidden, unhittable and switched off.
        generator->start();
        return generator;
    }
    static std::shared_ptr<GameObject> member(Float x, Float hp = 10) {
        auto m = addTarget(x, FEET, Sprites::TEAM_ENEMIES, hp);
        // Full health is set along with hp, because the tests expect shielding and healing to
        // bring a member back to exactly 10.
        m->totalHp = hp;
        return m;
    }
    static Int tileAt(Int column, Int row) { return Map::getTile(Map::map[Map::getCell(column, row)]); }
};

TEST_F(SupportObjectsTest, ShieldedObjectsTakeNoDamageUntilThreeHitsBreakTheGenerator) {
    auto generator = placeGenerator(5, 5);
    EXPECT_EQ(tileAt(5, 5), Map::TILE_INVISIBLE);
    auto guarded = member(800);
    auto spawned = member(1000);
    auto spawner = std::make_shared<Arena_Spawner>();
    Sprites::add(spawner, true, true, 1200, FEET, 0);
    spawner->linkages.push_back(spawned);
    // The spawner is linked but its own linkage is what gets protected: the two objects are
    // guarded and spawned, and the spawner itself stays vulnerable.
    generator->linkages = {guarded, spawner};
    ASSERT_EQ(generator->protectedObjects().size(), 2u);

    Sprites::update();
    for (const auto& m : {guarded, spawned}) {
        EXPECT_FALSE(m->hit(4));
        EXPECT_DOUBLE_EQ(m->hp, 10);
    }
    EXPECT_LE(spawner->invincible, 0);
    guarded->hp = 3;  // whatever happens, it is topped up every frame
    Sprites::update();
    EXPECT_DOUBLE_EQ(guarded->hp, 10);

    // The size of a hit does not count. A hit of 10 takes hp from 3 to 2, one of 0.1 still counts
    // as the second, and the third breaks it.
    EXPECT_FALSE(generator->hit(10));
    EXPECT_DOUBLE_EQ(generator->hp, 2);
    EXPECT_FALSE(generator->hit(0.1));
    EXPECT_EQ(generator->state, Sprites::STATE_IDLE);
    // Cleared first, so that the 2 read afterwards comes from the breaking hit.
    Game::sleep = 0;
    EXPECT_FALSE(generator->hit(1));
    EXPECT_EQ(generator->state, Sprites::STATE_OFF);
    EXPECT_EQ(Game::sleep, 2);
    EXPECT_FALSE(generator->canBeHit);
    EXPECT_EQ(generator->frame, 1);
    EXPECT_EQ(generator->onFire, 180);
    EXPECT_EQ(tileAt(5, 5), Map::TILE_INVISIBLE);

    // The last shield wears off over its ten frames.
    for (int i = 0; i < 11; ++i) Sprites::update();
    // The hit lands now, 10 - 4 = 6, and still returns false because the member survives it.
    EXPECT_FALSE(guarded->hit(4));
    EXPECT_DOUBLE_EQ(guarded->hp, 6);
}

TEST_F(SupportObjectsTest, ATriggerHidesTheGeneratorOrBringsItBackRepaired) {
    auto hidden = placeGenerator(8, 5, "false");
    EXPECT_FALSE(hidden->visible);
    EXPECT_FALSE(hidden->canBeHit);
    EXPECT_EQ(hidden->state, Sprites::STATE_OFF);
    EXPECT_EQ(tileAt(8, 5), 0);
    auto guarded = member(800);
    hidden->linkages = {guarded};
    // A switched-off generator hands out no shield, even to a linked object.
    hidden->update();
    EXPECT_EQ(guarded->invincible, 0);

    auto generator = placeGenerator(5, 5);
    for (int i = 0; i < 3; ++i) generator->hit();
    ASSERT_EQ(generator->state, Sprites::STATE_OFF);
    // The tile is freed as soon as the trigger arrives, before the shrinking is over.
    generator->linkageTrigger(nullptr);
    EXPECT_EQ(generator->state, Sprites::STATE_ANTICIPATION);
    EXPECT_EQ(tileAt(5, 5), 0);
    // Its fire burns on while it shrinks away, and harms it no further.
    for (int i = 0; i < 60; ++i) generator->update();
    EXPECT_EQ(generator->state, Sprites::STATE_ANTICIPATION);
    EXPECT_FALSE(generator->visible);
    // The same trigger works both ways: on a generator that has shrunk away it restores sight,
    // full health and the blocked tile.
    generator->linkageTrigger(nullptr);
    EXPECT_TRUE(generator->visible);
    EXPECT_TRUE(generator->canBeHit);
    EXPECT_EQ(generator->state, Sprites::STATE_IDLE);
    EXPECT_DOUBLE_EQ(generator->hp, 3);
    EXPECT_EQ(tileAt(5, 5), Map::TILE_INVISIBLE);
    // 200 frames outlast the 180 of fire set by the break, so leftover burning would show as lost
    // health.
    for (int i = 0; i < 200; ++i) generator->update();
    EXPECT_EQ(generator->state, Sprites::STATE_IDLE);
    EXPECT_DOUBLE_EQ(generator->hp, 3);
    generator->clear();
    EXPECT_EQ(tileAt(5, 5), 0);
}

TEST_F(SupportObjectsTest, MedicFliesToAHurtMemberAndHealsEveryMemberAtOnce) {
    auto medic = std::make_shared<PirateMedic>();
    Sprites::add(medic, true, false, 840, 700, 0);
    medic->start();
    EXPECT_EQ(medic->state, Sprites::STATE_IDLE);
    // From the medic at 840, first is 140 pixels away and second 160, so first is the nearest.
    auto first = member(700);
    auto second = member(1000);
    medic->linkages = {first, second};

    // The first update only chooses the nearest member.
    const Float x = medic->x;
    medic->update();
    EXPECT_EQ(medic->state, Sprites::STATE_RETURN);
    EXPECT_EQ(medic->target, first);
    EXPECT_DOUBLE_EQ(medic->x, x);
    medic->update();
    EXPECT_EQ(medic->state, Sprites::STATE_IDLE);

    second->hp = 9;
    first->hp = 2;
    medic->update();
    ASSERT_EQ(medic->state, Sprites::STATE_MOVING);
    EXPECT_EQ(medic->target, first);
    // Starts at 1, so it runs FLIGHT - 1 updates after the one that chose the target. The medic is
    // then still flying and nobody is healed; the next update arrives.
    for (int i = 1; i < PirateMedic::FLIGHT; ++i) medic->update();
    EXPECT_EQ(medic->state, Sprites::STATE_MOVING);
    EXPECT_DOUBLE_EQ(first->hp, 2);
    medic->update();
    EXPECT_EQ(medic->state, Sprites::STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(first->hp, 10);
    EXPECT_DOUBLE_EQ(second->hp, 10);

    // A hit dazes it first.
    EXPECT_FALSE(medic->hit(1));
    EXPECT_EQ(medic->state, Sprites::STATE_DAZED);
    EXPECT_DOUBLE_EQ(medic->hp, 3);

    // Members that die leave one per frame; with none left it vanishes.
    first->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    second->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    medic->update();
    EXPECT_EQ(medic->linkages.size(), 1u);
    // The frame limit keeps a medic that fails to vanish from looping for ever.
    int frames = 0;
    while (medic->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && frames++ < 400) medic->update();
    EXPECT_EQ(medic->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_TRUE(medic->linkages.empty());
    EXPECT_EQ(countImage("BreakBlockSmoke0001"), 1);
    // A corpse is not dazed back to life.
    EXPECT_FALSE(medic->hit(1));
    EXPECT_EQ(medic->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
}

}  // namespace
