#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/Boss_pirate_croissant.h"
#include "bosses/Boss_pirate_yolk.h"
#include "bosses/PirateBossFixture.h"
#include "app/Main.h"
#include "world/Impact.h"

namespace {

// Four linked nodes: a, b and c (named "boss") on the floor (y 720) at
// columns 3, 8 and 13, d on a one-way ledge two rows up over b (y 480); a-b,
// b-c and b-d both ways. The
// finder finds the routes on its second update. A stand-in boss (not in the
// table) at x 1600 is the live boss.
class MinionTest : public PirateBossFixture {
protected:
    std::shared_ptr<PathNode> a, b, c, d;
    std::shared_ptr<Boss_pirate> boss;

    void SetUp() override {
        PirateBossFixture::SetUp();
        for (Int col = 7; col <= 9; ++col) setTile(col, 6, 100);
        auto finder = addFinder();
        a = addNamedNode("a", 3, 8);
        b = addNamedNode("b", 8, 8);
        c = addNamedNode("boss", 13, 8);
        d = addNamedNode("d", 8, 5);
        linkBothWays(a, b);
        linkBothWays(b, c);
        linkBothWays(b, d);
        frames(2);
        ASSERT_TRUE(finder->nodesCreated);
        ASSERT_GE(a->paths["boss"].size(), 3u);
        boss = std::make_shared<Boss_pirate>();
        boss->x = 1600;
        boss->y = FEET;
        boss->hp = 1;
        Boss_pirate::_instance = boss;
    }

    template <class T>
    std::shared_ptr<T> addMinion(Float x, Float y = FEET) {
        auto minion = std::make_shared<T>();
        Sprites::add(minion, true, true, x, y, 0);
        minion->vy = 0;  // skip the entry hop
        minion->y = y;
        return minion;
    }
};

TEST_F(MinionTest, TheNextHopIsEntryOneOfTheStoredRouteAndFacingHoldsAtExactlyFive) {
    addPlayer(c->x);
    auto yolk = addMinion<Boss_pirate_yolk>(a->x);
    yolk->followPathToPlayer(Sprites::player);
    EXPECT_EQ(yolk->playerNode, c);
    EXPECT_EQ(yolk->targetNode, b);  // a's route to c: a, b, c
    EXPECT_EQ(yolk->facing, -1);     // b lies to the right; running speed is facing x -5
    // Off every other node, 5 to the left of the player's node: the facing stays.
    yolk->x = c->x - 5;
    yolk->facing = 1;
    yolk->targetNode = c;
    yolk->followPathToPlayer(Sprites::player);
    EXPECT_EQ(yolk->targetNode, c);
    EXPECT_EQ(yolk->facing, 1);
    yolk->x = c->x - 6;
    yolk->followPathToPlayer(Sprites::player);
    EXPECT_EQ(yolk->facing, -1);
}

TEST_F(MinionTest, ItRunsAlongTheNodesAndJumpsUpToTheLedgeNode) {
    addPlayer(d->x, d->y - 1);
    auto yolk = addMinion<Boss_pirate_yolk>(a->x);
    Float takeOffX = 0, highest = yolk->y;
    for (int i = 0; i < 120; ++i) {
        const bool grounded = Sprites::onGround(yolk.get());
        yolk->update();
        if (grounded && yolk->vy == Boss_pirate_minion::JUMP_SPEED && takeOffX == 0) takeOffX = yolk->x;
        highest = std::min(highest, yolk->y);
    }
    EXPECT_EQ(yolk->targetNode, d);
    EXPECT_GT(takeOffX, d->x - 80);  // the jump starts within 80 of the node above
    EXPECT_LT(highest, d->y + 80);   // and carries the minion up to the ledge
}

TEST_F(MinionTest, TwoPlayersAtTheSameDistanceMakeTheMinionChaseTheSecond) {
    Game::TWO_PLAYERS = true;
    addPlayer(b->x - 300);
    auto second = addPlayer(b->x + 300);
    auto yolk = addMinion<Boss_pirate_yolk>(b->x);
    yolk->update();
    EXPECT_EQ(yolk->target, second);
}

TEST_F(MinionTest, WhileTheBossIsDazedItRetreatsUnhittableAndVanishesOnlyWhileFalling) {
    const auto& bossNode = c;
    addPlayer(a->x);
    auto yolk = addMinion<Boss_pirate_yolk>(b->x);
    boss->state = Sprites::STATE_DAZED;
    yolk->update();
    EXPECT_EQ(yolk->state, Sprites::STATE_RETREAT);
    EXPECT_FALSE(yolk->canBeHit);
    EXPECT_EQ(yolk->bossNode, bossNode);
    EXPECT_EQ(countImage("exclamation_mark"), 1);
    // In the air at the boss node, which follows the boss's "Yolk" bone (the
    // stand-in boss has no skeleton: the bone is its own position, up in the
    // air): rising it stays, falling it goes into the boss.
    boss->hideYolk();
    boss->y = FEET - 300;
    yolk->targetNode = bossNode;
    yolk->x = boss->x;
    yolk->y = boss->y + 10;
    yolk->vy = -10;
    yolk->update();
    EXPECT_EQ(yolk->state, Sprites::STATE_RETREAT);
    EXPECT_DOUBLE_EQ(bossNode->x, boss->x);
    EXPECT_DOUBLE_EQ(bossNode->y, boss->y);
    yolk->x = boss->x;
    yolk->y = boss->y + 10;
    yolk->vy = 3;
    yolk->update();
    EXPECT_EQ(yolk->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_FALSE(boss->yolkOut);
}

TEST_F(MinionTest, TheYolkNeverDiesFromHitsButDiesWithTheBoss) {
    addPlayer(a->x);
    auto yolk = addMinion<Boss_pirate_yolk>(b->x);
    auto attacker = addTarget(b->x - 100, FEET, 1);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(yolk->hit(10, 0, attacker));
    EXPECT_EQ(yolk->state, Sprites::STATE_DAZED);
    EXPECT_DOUBLE_EQ(yolk->vx, 15);
    EXPECT_DOUBLE_EQ(yolk->hp, 3);
    yolk->update();
    EXPECT_NE(yolk->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    boss->hp = 0;
    yolk->update();
    EXPECT_EQ(yolk->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
}

TEST_F(MinionTest, AYolkThatFallsOutComesBackOverTheSideNodeOnTheBossSide) {
    auto right = addNamedNode("yolkrespawnright", 12, 8);
    addPlayer(a->x);  // the boss at 1600 is right of the player
    auto yolk = addMinion<Boss_pirate_yolk>(b->x);
    yolk->y = Main::STAGE_HEIGHT + 10;  // no bottom lock (-1)
    yolk->update();
    EXPECT_DOUBLE_EQ(yolk->x, right->x);
    EXPECT_DOUBLE_EQ(yolk->y, -200);
    EXPECT_EQ(yolk->state, Sprites::STATE_RETREAT);
}

TEST_F(MinionTest, ACroissantIsDazedByItsFirstStrikeAndKilledByTheSecond) {
    addPlayer(a->x);
    auto croissant = addMinion<Boss_pirate_croissant>(b->x);
    auto attacker = addTarget(b->x + 100, FEET, 1);
    EXPECT_FALSE(croissant->hit(1, 0, attacker));
    EXPECT_EQ(croissant->state, Sprites::STATE_DAZED);
    EXPECT_DOUBLE_EQ(croissant->vx, -15);
    EXPECT_TRUE(croissant->hit(1, 0, attacker));
    EXPECT_EQ(croissant->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    // Croissants do not die with the boss; they die on falling out.
    auto other = addMinion<Boss_pirate_croissant>(c->x);
    boss->state = Sprites::STATE_DEFEATED;
    other->update();
    EXPECT_NE(other->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    other->y = Main::STAGE_HEIGHT + 10;
    other->update();
    EXPECT_EQ(other->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
}

TEST_F(MinionTest, APlayerWalkingIntoAMinionIsPushedBackAndOneStandingStillIsNot) {
    auto yolk = addMinion<Boss_pirate_yolk>(c->x);
    auto walker = addTarget(c->x - 100, FEET, 1, 10, 40, 40);
    walker->x = c->x - 90;  // overlapping the 160-wide box
    addPlayer(a->x);
    struct Case {
        Float vx;
        Float expectVx;
        Int expectDontMove;
    };
    for (const Case k : {Case{0, 0, 0}, Case{3, -4, 15}}) {
        walker->vx = k.vx;
        walker->dontMoveCount = 0;
        yolk->state = Sprites::STATE_ANTICIPATION;  // stands without moving
        yolk->update();
        EXPECT_DOUBLE_EQ(walker->vx, k.expectVx);
        EXPECT_EQ(walker->dontMoveCount, k.expectDontMove);
    }
}

TEST_F(MinionTest, APlayerWithAWallAtItsBackWalksThroughInsteadOfBeingPinned) {
    // The player stands right of a croissant, walking left into it; behind its
    // back (column 15) a wall, or open floor.
    addPlayer(a->x);
    for (const bool wall : {false, true}) {
        Map::init(30, 12);
        floor(FLOOR_ROW, 0, 29);
        if (wall) column(15, 5, 8);
        auto croissant = addMinion<Boss_pirate_croissant>(c->x);
        auto walker = addTarget(c->x + 90, FEET, 1, 10, 40, 40);
        walker->x = c->x + 90;
        walker->vx = -3;
        walker->dontMoveCount = 0;
        croissant->state = Sprites::STATE_ANTICIPATION;  // stands without moving
        croissant->update();
        EXPECT_DOUBLE_EQ(walker->vx, wall ? -3 : 4) << "wall " << wall;
        EXPECT_EQ(walker->dontMoveCount, wall ? 0 : 15) << "wall " << wall;
        // Out of the next case's way.
        croissant->x = -5000;
        walker->x = -5000;
    }
}

TEST_F(MinionTest, TouchingItsTargetWindsUpThenSwingsAKnockBackBox) {
    auto player = addPlayer(b->x + 60);
    auto yolk = addMinion<Boss_pirate_yolk>(b->x);
    yolk->update();
    ASSERT_EQ(yolk->state, Sprites::STATE_ANTICIPATION);
    EXPECT_EQ(yolk->facing, -1);  // the player is to its right
    // Its very first swing is warned of over its head before it lands.
    EXPECT_EQ(countImage("exclamation_mark"), 1);
    EXPECT_TRUE(all<Impact>().empty());
    for (int i = 0; i < 120 && yolk->state == Sprites::STATE_ANTICIPATION; ++i) yolk->update();
    EXPECT_EQ(yolk->state, Sprites::STATE_ATTACKING);
    auto boxes = all<Impact>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->attackType, Sprites::ATTACK_KNOCK_BACK);
    EXPECT_DOUBLE_EQ(boxes[0]->x, yolk->x + 40);
    (void)player;
}

TEST_F(MinionTest, WithoutPathNodesAMinionStandsAndStillReacts) {
    Sprites::clearAll();  // no finder, no nodes
    Sprites::start();
    Boss_pirate::_instance = boss;
    addPlayer(200);
    auto yolk = addMinion<Boss_pirate_yolk>(1200);
    for (int i = 0; i < 30; ++i) yolk->update();
    EXPECT_DOUBLE_EQ(yolk->x, 1200);
    EXPECT_EQ(yolk->state, Sprites::STATE_MOVING);
    yolk->hit(1, 0, Sprites::player);
    EXPECT_EQ(yolk->state, Sprites::STATE_DAZED);
    // Told to retreat with no "boss" node, it counts as back in the boss.
    boss->hideYolk();
    boss->state = Sprites::STATE_DAZED;
    yolk->update();
    EXPECT_EQ(yolk->state, Sprites::STATE_RETREAT);
    yolk->update();
    EXPECT_EQ(yolk->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_FALSE(boss->yolkOut);
    EXPECT_TRUE(traced("\"boss\""));
}

}  // namespace
