/*
 * Tests of a hopping bomb that chases opponents until it is lit and then explodes. placeBomb sets
 * one on the floor, and the tests step its update by hand, lighting it with a hit or directly
 * through changeState. Explosions are counted in the shared sprite list, so a count covers every
 * bomb of the test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "enemies/EnemyFixture.h"
#include "levelobjects/JellyBomb.h"
#include "world/Explosion.h"

namespace {

class JellyBombTest : public EnemyFixture {
protected:
    // The flag goes into the cell above the floor before start() runs, so that start() can find it
    // there; the first test relies on flag 1 giving a bomb that faces left.
    static std::shared_ptr<JellyBomb> placeBomb(Int column, Int flag = 2) {
        auto bomb = std::make_shared<JellyBomb>();
        Sprites::add(bomb, true, false, column * 80.0 + 40, FLOOR_ROW * 80.0, 0);
        Map::updateCell(Map::getCell(column, FLOOR_ROW - 1), 2, flag);
        bomb->start();
        return bomb;
    }
};

TEST_F(JellyBombTest, HopsTowardAnOpponentAndRestsNineFramesAfterEachLanding) {
    auto bomb = placeBomb(10, 1);
    EXPECT_EQ(bomb->facing, -1);
    auto opponent = addTarget(bomb->x + 300, FEET, 3);
    bomb->update();
    ASSERT_EQ(bomb->state, Sprites::STATE_MOVING);
    EXPECT_EQ(bomb->facing, 1);
    int frames = 0;
    while (bomb->state == Sprites::STATE_MOVING && frames++ < 200) bomb->update();
    ASSERT_EQ(bomb->state, Sprites::STATE_IDLE);
    const Float x = bomb->x, y = bomb->y;
    // Nine updates must leave it in place, and the tenth starts the next hop.
    for (int i = 0; i < 9; ++i) {
        bomb->update();
        EXPECT_EQ(bomb->state, Sprites::STATE_IDLE);
        EXPECT_DOUBLE_EQ(bomb->x, x);
        EXPECT_DOUBLE_EQ(bomb->y, y);
    }
    bomb->update();
    EXPECT_EQ(bomb->state, Sprites::STATE_MOVING);
}

TEST_F(JellyBombTest, AStrikeLightsItWithoutHarmAndItExplodesOnceAfter45Frames) {
    auto bomb = placeBomb(10);
    auto striker = addTarget(bomb->x - 30, FEET, 3);
    EXPECT_TRUE(bomb->hit(5, Sprites::ATTACK_NORMAL, striker));
    EXPECT_EQ(bomb->state, Sprites::STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(bomb->hp, 1);
    EXPECT_DOUBLE_EQ(bomb->vx, 7);
    EXPECT_DOUBLE_EQ(bomb->vy, -12);
    EXPECT_LE(bomb->team, -2);
    for (int i = 0; i < 10; ++i) bomb->update();
    EXPECT_TRUE(bomb->hit(5, Sprites::ATTACK_NORMAL, striker));
    // With the 10 updates before the second hit this makes 44, so the next one is the 45th. A
    // second hit that restarted the fuse would leave the bomb still lit there.
    for (int i = 0; i < 34; ++i) bomb->update();
    EXPECT_EQ(bomb->state, Sprites::STATE_ACTIVE);
    bomb->update();
    EXPECT_EQ(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(all<Explosion>().size(), 1u);
    bomb->die();
    EXPECT_EQ(all<Explosion>().size(), 1u);
    EXPECT_FALSE(bomb->hit(1, Sprites::ATTACK_NORMAL, striker));
}

TEST_F(JellyBombTest, ALitBombExplodesOnEnemiesNotPlayersAndVanishesBelowTheLevel) {
    auto bomb = placeBomb(10);
    bomb->changeState(Sprites::STATE_ACTIVE);
    auto player = addPlayer(bomb->x, FEET, true);
    bomb->update();
    EXPECT_EQ(bomb->state, Sprites::STATE_ACTIVE);
    player->x = -5000;
    addTarget(bomb->x, bomb->y + 30, Sprites::TEAM_ENEMIES);
    bomb->update();
    EXPECT_EQ(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(all<Explosion>().size(), 1u);

    auto fallen = placeBomb(20);
    fallen->changeState(Sprites::STATE_ACTIVE);
    // The limit is pulled up above the bomb, which puts it below the level without a fall. The
    // count stays at 1, so this bomb goes without an explosion.
    Map::cameraLimitY = 100;
    fallen->update();
    EXPECT_EQ(fallen->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(all<Explosion>().size(), 1u);
}

}  // namespace
