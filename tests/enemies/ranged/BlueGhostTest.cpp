#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "RangedFixture.h"
#include "enemies/ranged/BlueGhost.h"
#include "enemies/ranged/BlueGhostSpawn.h"
#include "effects/FloorMark.h"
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

// A blob hangs out of a sword's reach: it is fair only when seen coming. Its
// shadow lies on the floor under it wherever it floats; through its second
// of hanging still before the drop, and through the drop, the floor it will
// strike blinks, faster in the second half, as wide as a standing player
// would be struck on; lying splashed on the floor, it casts none.
TEST_F(BlueGhostTest, ABlobsDropIsMarkedOnTheFloorThroughItsWindUp) {
    constexpr Int SHADOW = 7;
    pack->addImage("shadow", SHADOW, 80, 30);
    auto target = addTarget(800, FEET, 3);
    auto blob = std::make_shared<BlueGhostSpawn>(-1, 0, 0);
    Sprites::add(blob, true, true, 800, FEET - BlueGhostSpawn::HOVER, 0);
    blob->target = target;
    blob->changeState(Sprites::STATE_COMBAT_MODE);
    const auto shadows = [&] {
        pack->draws.clear();
        blob->draw();
        std::vector<RecordingPack::Draw> found;
        for (const auto& d : pack->draws)
            if (d.index == SHADOW) found.push_back(d);
        return found;
    };
    // The floor's top under it: row 9's, 720.
    const Float floorY = FLOOR_ROW * 80.0;
    auto drawn = shadows();
    ASSERT_EQ(drawn.size(), 1u) << "hovering: its shadow alone";
    EXPECT_DOUBLE_EQ(drawn[0].x, 800 - Map::cameraLeft);
    EXPECT_DOUBLE_EQ(drawn[0].y, floorY - Map::cameraTop + blob->z);

    blob->changeState(Sprites::STATE_ANTICIPATION);
    std::vector<Float> alphas;
    for (int frame = 0; frame < BlueGhostSpawn::WIND_UP_FRAMES; ++frame) {
        drawn = shadows();
        ASSERT_EQ(drawn.size(), 2u) << "frame " << frame << " of the wind-up: the mark and the shadow";
        EXPECT_DOUBLE_EQ(drawn[0].x, 800 - Map::cameraLeft);
        EXPECT_DOUBLE_EQ(drawn[0].y, floorY - Map::cameraTop + blob->z);
        EXPECT_DOUBLE_EQ(drawn[0].scaleX * FloorMark::SHADOW_WIDTH, blob->markWidth());
        alphas.push_back(drawn[0].alpha);
        const Float x = blob->x;
        if (frame + 1 < BlueGhostSpawn::WIND_UP_FRAMES) blob->update();
        EXPECT_EQ(blob->x, x) << "it hangs still while the mark shows";
    }
    EXPECT_EQ(blob->state, Sprites::STATE_ANTICIPATION);
    auto changes = [&](std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from + 1; i < to; ++i) n += alphas[i] != alphas[i - 1];
        return n;
    };
    const std::size_t half = alphas.size() / 2;
    EXPECT_GT(changes(half, alphas.size()), changes(0, half)) << "it blinks faster as the drop nears";
    EXPECT_GE(blob->markWidth(), blob->width + 30) << "wider than the blob: a player's width either side";

    blob->update();
    ASSERT_EQ(blob->state, Sprites::STATE_DOWNWARD_STRIKE);
    EXPECT_EQ(shadows().size(), 2u) << "the drop is marked to the floor";
    for (int i = 0; i < 40 && blob->state == Sprites::STATE_DOWNWARD_STRIKE; ++i) blob->update();
    ASSERT_EQ(blob->state, Sprites::STATE_COMBAT_MODE) << "bounced off the target";

    // Splashed on the floor it lies there, marked by nothing.
    auto lone = std::make_shared<BlueGhostSpawn>(-1, 0, 0);
    Sprites::add(lone, true, true, 1600, FEET - 200, 0);
    lone->target = target;
    lone->changeState(Sprites::STATE_ANTICIPATION);
    lone->changeState(Sprites::STATE_DOWNWARD_STRIKE);
    for (int i = 0; i < 40 && lone->state == Sprites::STATE_DOWNWARD_STRIKE; ++i) lone->update();
    ASSERT_EQ(lone->state, Sprites::STATE_INACTIVE);
    pack->draws.clear();
    lone->draw();
    for (const auto& d : pack->draws) EXPECT_NE(d.index, SHADOW);
}

}  // namespace
