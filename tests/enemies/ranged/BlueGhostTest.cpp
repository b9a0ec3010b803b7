#include <gtest/gtest.h>

#include <set>

#include "RangedFixture.h"
#include "enemies/ranged/BlueGhost.h"
#include "enemies/ranged/BlueGhostSpawn.h"
#include "world/Utils.h"

namespace {

using BlueGhostTest = RangedFixture;

TEST_F(BlueGhostTest, TeleportsOnlyToGroundWithRoomAboveAndNeverToWhereItStands) {
    auto ghost = place<BlueGhost>(3, FLOOR_ROW - 1, 2);
    EXPECT_EQ(ghost->facing, 1);
    EXPECT_DOUBLE_EQ(ghost->y, (FLOOR_ROW * 80.0) - 1 - 56);
    // Ground in columns 0 to 8 of the floor row; a block with a block on top
    // in column 7 (only its top counts).
    setTile(7, FLOOR_ROW - 1, 1);
    std::set<Int> columns;
    std::set<Int> ys;
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(ghost->findPostitionToMoveto());
        columns.insert((ghost->targetX - 40) / 80);
        ys.insert(ghost->targetY);
    }
    // Column 6 is as far from the start as the start is from column 0: the
    // search compares cells, not offsets with tile numbers.
    EXPECT_EQ(columns, (std::set<Int>{0, 1, 2, 4, 5, 6, 7, 8}));
    EXPECT_EQ(ys, (std::set<Int>{FLOOR_ROW * 80 - 56, (FLOOR_ROW - 1) * 80 - 56}));
}

TEST_F(BlueGhostTest, WithoutAnyCandidateItFightsOnWhereItIs) {
    Map::init(30, 20);
    floor(19, 0, 29);
    auto ghost = place<BlueGhost>(10, 3, 1);
    EXPECT_FALSE(ghost->findPostitionToMoveto());
    ghost->changeState(Sprites::STATE_MOVING);
    EXPECT_EQ(ghost->state, Sprites::STATE_COMBAT_MODE);
    EXPECT_EQ(ghost->moveDelay, 60);
}

TEST_F(BlueGhostTest, NoticesJumpsAfter15TeleportFramesAndRecoversFromAKnockBack) {
    auto player = addPlayer(900);
    auto ghost = place<BlueGhost>(10, FLOOR_ROW - 1, 1);
    frames(1);
    EXPECT_EQ(ghost->state, Sprites::STATE_DAZED);
    EXPECT_EQ(ghost->target, player);
    frames(45);
    ASSERT_EQ(ghost->state, Sprites::STATE_MOVING);
    const Float startX = ghost->x;
    frames(14);
    EXPECT_EQ(ghost->x, startX);
    frames(1);
    EXPECT_DOUBLE_EQ(ghost->x, ghost->targetX);
    frames(15);
    EXPECT_EQ(ghost->state, Sprites::STATE_COMBAT_MODE);

    // Landing after a knock-back: back to the fight on the next update.
    ghost->hit(1, Sprites::ATTACK_KNOCK_BACK, player);
    EXPECT_EQ(ghost->state, Sprites::STATE_THROWN_BACK);
    for (int i = 0; i < 120 && ghost->state == Sprites::STATE_THROWN_BACK; ++i) ghost->update();
    ASSERT_EQ(ghost->state, Sprites::STATE_RECOVER);
    ghost->update();
    EXPECT_EQ(ghost->state, Sprites::STATE_COMBAT_MODE);
}

TEST_F(BlueGhostTest, KeepsOneBlobAtATimeAndCountsEachLostBlobOnce) {
    auto ghost = place<BlueGhost>(10, FLOOR_ROW - 1, 1);
    ghost->spawnBlob();
    ghost->spawnBlob();
    ASSERT_EQ(countInTable<BlueGhostSpawn>(), 1);
    EXPECT_EQ(ghost->numChildren, 1);
    auto blob = std::dynamic_pointer_cast<BlueGhostSpawn>(ghost->children[0]);
    ASSERT_TRUE(blob);
    EXPECT_EQ(ghost->children[1], Sprites::nullSprite);
    EXPECT_DOUBLE_EQ(blob->vy, -7);
    EXPECT_EQ(std::abs(blob->vx), 5);

    blob->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    ghost->update();
    ghost->update();
    EXPECT_EQ(ghost->numChildren, 0);
    EXPECT_EQ(ghost->children[0], Sprites::nullSprite);
    ghost->spawnBlob();
    EXPECT_EQ(ghost->numChildren, 1);
    // Destroying the ghost leaves its blob alive.
    auto second = ghost->children[0];
    ghost->die();
    frames(2);
    EXPECT_NE(second->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
}

TEST_F(BlueGhostTest, PushesAwayWhatMovesIntoItButNotWhatStandsStill) {
    auto ghost = place<BlueGhost>(10, FLOOR_ROW - 1, 1);
    struct Case {
        Float dx, vx;
        bool pushed;
        Float newVx;
    };
    const Case cases[] = {{-30, 3, true, -4}, {30, -3, true, 4}, {-30, 0, false, 0}, {30, 2, false, 2}};
    for (const auto& c : cases) {
        auto body = addTarget(ghost->x + c.dx, ghost->y + 40, 3);
        body->vx = c.vx;
        ghost->update();
        EXPECT_EQ(body->dontMoveCount == 15, c.pushed) << c.dx << " " << c.vx;
        EXPECT_DOUBLE_EQ(body->vx, c.newVx) << c.dx << " " << c.vx;
        body->canBeHit = false;
        body->x = -1000;
    }
}

TEST_F(BlueGhostTest, BlobDropsAndBouncesOffATargetSplashesOnGroundOrOvershoots) {
    // A target under it: hit for 1, bounced back up to hovering.
    auto target = addTarget(800, FEET, 3);
    auto blob = std::make_shared<BlueGhostSpawn>(-1, 0, 0);
    Sprites::add(blob, true, true, 800, FEET - 90, 0);
    blob->target = target;
    blob->changeState(Sprites::STATE_ANTICIPATION);
    EXPECT_DOUBLE_EQ(blob->rotation, Utils::DEGREES_180);
    EXPECT_DOUBLE_EQ(blob->targetY, FEET + 200);
    blob->changeState(Sprites::STATE_DOWNWARD_STRIKE);
    for (int i = 0; i < 20 && blob->state == Sprites::STATE_DOWNWARD_STRIKE; ++i) blob->update();
    EXPECT_EQ(blob->state, Sprites::STATE_COMBAT_MODE);
    EXPECT_EQ(target->hp, 9);
    EXPECT_LT(blob->vy, 0);  // bounced: times -0.4

    // Nothing under it: it splashes on the floor and lies there.
    auto lone = std::make_shared<BlueGhostSpawn>(-1, 0, 0);
    Sprites::add(lone, true, true, 1600, FEET - 200, 0);
    lone->target = target;
    lone->changeState(Sprites::STATE_ANTICIPATION);
    lone->changeState(Sprites::STATE_DOWNWARD_STRIKE);
    const int debris = countImage("BreakBlockParticle0001");
    for (int i = 0; i < 40 && lone->state == Sprites::STATE_DOWNWARD_STRIKE; ++i) lone->update();
    EXPECT_EQ(lone->state, Sprites::STATE_INACTIVE);
    EXPECT_EQ(countImage("BreakBlockParticle0001"), debris + 5);
    const Float lying = lone->y;
    for (int i = 0; i < 59; ++i) lone->update();
    EXPECT_EQ(lone->y, lying);
    lone->update();
    EXPECT_EQ(lone->state, Sprites::STATE_COMBAT_MODE);

    // Over a pit: past the target's y + 200 it bounces back to hovering.
    Map::init(30, 12);
    auto falling = std::make_shared<BlueGhostSpawn>(-1, 0, 0);
    Sprites::add(falling, true, true, 2000, FEET, 0);
    falling->target = target;
    falling->changeState(Sprites::STATE_ANTICIPATION);
    falling->changeState(Sprites::STATE_DOWNWARD_STRIKE);
    for (int i = 0; i < 40 && falling->state == Sprites::STATE_DOWNWARD_STRIKE; ++i) falling->update();
    EXPECT_EQ(falling->state, Sprites::STATE_COMBAT_MODE);
    EXPECT_GT(falling->y, FEET + 200);
    EXPECT_LT(falling->vy, 0);
}

}  // namespace
