/*
 * Drives rabbits, squirrels, doves and bees frame by frame through direct update() calls and
 * checks when each one flees, calms down, leaves or dies. Each test places critters with the
 * fixture, moves a player, remote bee or map token to an exact offset, then reads state and facing
 * after the next update. The remote bee list, the map token list and Map::inTown are static, so a
 * test that changes them restores them before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RangedFixture.h"
#include "enemies/ranged/Critter_Bee.h"
#include "enemies/ranged/Critter_Dove.h"
#include "enemies/ranged/Critter_Rabbit.h"
#include "enemies/ranged/Critter_Squirrel.h"
#include "items/Loot.h"
#include "levelobjects/RemoteControl.h"
#include "worldmap/MapPlayer.h"

namespace {

using CrittersTest = RangedFixture;

TEST_F(CrittersTest, RabbitsFleeWithin160SidewaysAnd80UpOrDown) {
    struct Case {
        Float dx, dy;
        bool flees;
        Int facing;  // away from the player
    };
    // The sideways limit is exclusive and the vertical one inclusive: 159 flees and 160 does not,
    // while 80 flees and 81 does not. Calm rabbits keep their starting facing of 1.
    const Case cases[] = {
        {159, 0, true, -1}, {160, 0, false, 1},  {-159, 0, true, 1}, {-160, 0, false, 1},
        {50, 80, true, -1}, {50, -80, true, -1}, {50, 81, false, 1}, {50, -81, false, 1},
    };
    auto player = addPlayer(100);
    // Far out of range, so no rabbit panics while it settles.
    player->x = -5000;
    std::vector<std::shared_ptr<Critter_Rabbit>> rabbits;
    Int column = 3;
    for (bool squirrel : {false, true}) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            if (squirrel) rabbits.push_back(place<Critter_Squirrel>(++column, FLOOR_ROW - 1, 2));
            else rabbits.push_back(place<Critter_Rabbit>(++column, FLOOR_ROW - 1, 2));
        }
    }
    for (int i = 0; i < 60; ++i) {
        for (const auto& rabbit : rabbits) rabbit->update();  // settled on the floor
    }
    for (std::size_t k = 0; k < rabbits.size(); ++k) {
        const auto& rabbit = rabbits[k];
        // The first eight entries are rabbits and the next eight squirrels, so k = 10 is a
        // squirrel tested with case 2, dx -159.
        const Case& c = cases[k % std::size(cases)];
        // Resting on the floor it bobs by half a pixel between frames: the
        // player is placed against where the coming frame puts it.
        const Float settled = rabbit->y;
        // Steps to the other half of the bob, so that the update under test lands on the recorded
        // height again. Half a pixel of error would push one of the two 80-pixel cases out of
        // range.
        rabbit->update();
        player->x = rabbit->x + c.dx;
        player->y = settled + c.dy;
        rabbit->update();
        ASSERT_EQ(rabbit->y, settled);
        // Parked away again, or the next rabbit could see the player during its own preparatory
        // update.
        player->x = -5000;
        EXPECT_EQ(rabbit->state == Sprites::STATE_PANIC, c.flees) << k << ": " << c.dx << "," << c.dy;
        EXPECT_EQ(rabbit->facing, c.facing) << k << ": " << c.dx << "," << c.dy;
    }
}

TEST_F(CrittersTest, PlayersComeBeforeRemoteBeesAndACalmRabbitFacesItsPursuer) {
    auto player = addPlayer(100);
    auto bee = std::make_shared<RemoteControl>();
    RemoteControl::remotecontrols.push_back(bee);
    auto rabbit = place<Critter_Rabbit>(10, FLOOR_ROW - 1, 1);
    bee->x = rabbit->x - 100;
    bee->y = rabbit->y;
    player->x = rabbit->x + 100;
    player->y = rabbit->y;
    rabbit->update();
    EXPECT_EQ(rabbit->p, player);
    EXPECT_EQ(rabbit->facing, -1);

    auto second = place<Critter_Rabbit>(20, FLOOR_ROW - 1, 1);
    // The player still stands at 940 and this rabbit at 1640, so only the bee is in range.
    bee->x = second->x + 100;
    bee->y = second->y;
    second->update();
    EXPECT_EQ(second->p, bee);
    EXPECT_EQ(second->state, Sprites::STATE_PANIC);
    // The pursuer is removed: idle on the next frame, facing its last place.
    bee->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    second->update();
    EXPECT_EQ(second->state, Sprites::STATE_IDLE);
    EXPECT_EQ(second->facing, 1);
    RemoteControl::remotecontrols.clear();
}

TEST_F(CrittersTest, APanickingRabbitJumpsOffLedgesAndCalmsBeyond240) {
    // The upper floor ends under the rabbit's column, at x = 880. Fleeing right from 840 it must
    // leave the ledge, and the longer floor two rows down catches it. With the player at 720 it
    // calms only past 960.
    Map::init(30, 12);
    floor(FLOOR_ROW, 0, 10);
    floor(FLOOR_ROW + 2, 0, 29);
    auto player = addPlayer(400);
    auto rabbit = place<Critter_Rabbit>(10, FLOOR_ROW - 1, 2);
    player->x = rabbit->x - 120;
    player->y = rabbit->y;
    rabbit->update();
    ASSERT_EQ(rabbit->state, Sprites::STATE_PANIC);
    bool jumped = false;
    for (int i = 0; i < 200 && rabbit->state != Sprites::STATE_IDLE; ++i) {
        rabbit->update();
        // Jumping is a passing state, so it is remembered as the loop runs.
        jumped = jumped || rabbit->state == Sprites::STATE_JUMPING;
    }
    EXPECT_TRUE(jumped);
    EXPECT_EQ(rabbit->state, Sprites::STATE_IDLE);
    EXPECT_GT(std::abs(rabbit->x - player->x), 240);
    EXPECT_EQ(rabbit->facing, -1);  // looking back at the player
}

TEST_F(CrittersTest, DovesWatchMapTokensOnTheMapAndPlayersInALevel) {
    auto player = addPlayer(100);
    // In a level: the player scares it, and it leaves the screen quietly.
    auto dove = place<Critter_Dove>(8, FLOOR_ROW - 1, 1);
    EXPECT_EQ(dove->facing, -1);
    player->x = dove->x - 100;
    player->y = dove->y;
    dove->update();
    EXPECT_EQ(dove->state, Sprites::STATE_PANIC);
    EXPECT_EQ(dove->facing, 1);
    const int smoke = countImage("deathSmoke0001");
    for (int i = 0; i < 600 && dove->state != Sprites::STATE_ABOUT_TO_BE_CLEARED; ++i) dove->update();
    EXPECT_EQ(dove->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(countImage("deathSmoke0001"), smoke);
    EXPECT_EQ(countInTable<Loot>(), 0);

    // On the map: the player does not scare it, a token does.
    Map::inTown = 1;
    auto mapDove = place<Critter_Dove>(12, 5, 0);
    player->x = mapDove->x;
    player->y = mapDove->y;
    player->z = mapDove->z;
    for (int i = 0; i < 5; ++i) mapDove->update();
    EXPECT_EQ(mapDove->state, Sprites::STATE_IDLE);
    auto token = std::make_shared<MapPlayer>();
    // Depth counts on the map: the token is 150 away in x and 80 in z, about 170 in a straight
    // line.
    token->x = mapDove->x + 150;
    token->y = mapDove->y;
    token->z = mapDove->z + 80;
    MapPlayer::mapplayers.push_back(token);
    mapDove->update();
    EXPECT_EQ(mapDove->state, Sprites::STATE_PANIC);
    MapPlayer::mapplayers.clear();
    Map::inTown = 0;
}

TEST_F(CrittersTest, BeesStayOnATetherOf240) {
    for (Int flag : {1, 2}) {
        auto bee = place<Critter_Bee>(14, 5, flag);
        Float most = 0;
        for (int i = 0; i < 3000; ++i) {
            bee->update();
            most = std::max(most, std::abs(bee->x - bee->initX));
        }
        // The lower bound proves that the bee really roams; the upper one allows a small overshoot
        // of the tether.
        EXPECT_GT(most, 200) << flag;
        EXPECT_LT(most, 250) << flag;
    }
}

TEST_F(CrittersTest, EveryCritterDropsOneCoinWhenItDies) {
    std::vector<std::shared_ptr<GameObject>> critters = {
        place<Critter_Rabbit>(3), place<Critter_Squirrel>(6), place<Critter_Dove>(9), place<Critter_Bee>(12)};
    for (const auto& critter : critters) {
        // Counted afresh each time, because coins from earlier critters stay in the table.
        const int coins = countInTable<Loot>();
        EXPECT_TRUE(critter->hit(1, Sprites::ATTACK_NORMAL, nullptr));
        EXPECT_EQ(critter->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
        EXPECT_EQ(countInTable<Loot>(), coins + 1);
    }
}

}  // namespace
