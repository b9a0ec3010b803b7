/*
 * Exercises the rock a player carries: thrown, stopped by a wall, striking an enemy, sent to a
 * console, and drawn for its level. The fixture stands one player at x 400 and keeps its rock, so
 * a test changes the profile or the tiles, starts a move and steps the rock by hand with update().
 * Expected values are therefore counted in single updates, not in time.
 */
#include "PlayerTestSupport.h"

namespace {

class RockTest : public PlayerTest {
protected:
    std::shared_ptr<Player> p;
    std::shared_ptr<Rock> rock;

    void SetUp() override {
        PlayerTest::SetUp();
        p = standing(400);
        rock = p->rock;
    }
    // Both references are dropped before the base class tears down, so the fixture keeps neither
    // object alive during that cleanup.
    void TearDown() override {
        p = nullptr;
        rock = nullptr;
        PlayerTest::TearDown();
    }

    // Updates until the rock turns back; the number of updates.
    int flight() {
        int n = 0;
        // The cap of 100 ends the loop if the rock never turns back; a rock that is not moving on
        // entry gives 0.
        while (rock->state == Sprites::STATE_MOVING && n < 100) {
            rock->update();
            ++n;
        }
        return n;
    }
};

TEST_F(RockTest, TheFlightTimeGrowsWithTheRockLevel) {
    const struct {
        Int level;
        // The rows fit 10 + level / 2 in whole numbers: level 13 gives 10 + 6 = 16.
        int frames;
    } cases[] = {{0, 10}, {1, 10}, {2, 11}, {13, 16}};
    for (const auto& c : cases) {
        p->playerProfile->level_rock = c.level;
        // The previous row leaves the rock returning, a state in which a throw is ignored, so it
        // is reset first.
        rock->changeState(Sprites::STATE_IDLE);
        rock->throwRock(0);
        ASSERT_EQ(rock->state, Sprites::STATE_MOVING);
        EXPECT_TRUE(rock->visible);
        EXPECT_EQ(rock->vx, 30);
        EXPECT_DOUBLE_EQ(rock->y, p->y - 37);
        EXPECT_EQ(flight(), c.frames) << "level " << c.level;
        EXPECT_EQ(rock->state, Sprites::STATE_RETURN);
        EXPECT_LT(rock->vx, 30);
    }
    // A throw while the rock is out does nothing.
    const Float before = rock->x;
    rock->throwRock(1);
    EXPECT_EQ(rock->state, Sprites::STATE_RETURN);
    EXPECT_EQ(rock->x, before);
}

TEST_F(RockTest, AWallSendsItBackAndTheReturnIgnoresTiles) {
    for (Int r = 0; r < 10; ++r) setTile(6, r, 1);
    rock->throwRock(0);
    int n = flight();
    EXPECT_LT(n, 4) << "back at once from a wall";
    EXPECT_EQ(rock->state, Sprites::STATE_RETURN);

    // Homing back through a wall between rock and player.
    rock->x = 700;
    rock->y = 700;
    setTile(5, 8, 1);
    for (int i = 0; i < 100 && rock->state == Sprites::STATE_RETURN; ++i) {
        rock->update();
        EXPECT_LE(std::abs(rock->vx), 15 + 1.5);
        EXPECT_LE(std::abs(rock->vy), 15 + 1.5);
    }
    EXPECT_EQ(rock->state, Sprites::STATE_IDLE) << "caught";
    EXPECT_FALSE(rock->visible);
}

TEST_F(RockTest, StrikesDealOneDamageAtMostEveryTenFrames) {
    // Level 13 flies out for 16 updates, so the 15 below can hold strikes at 1 and 11 but not a
    // third at 21: 10 - 2 = 8.
    p->playerProfile->level_rock = 13;
    auto enemy = addTarget(480, p->y - 10, Sprites::TEAM_ENEMIES, 10, 400, 200);
    rock->throwRock(0);
    for (int i = 0; i < 15; ++i) rock->update();
    EXPECT_EQ(enemy->hp, 8) << "frames 1 and 11";
    // Never hurt, never dazed or knocked back.
    EXPECT_FALSE(rock->hit(5, 0, enemy));
    const Int state = rock->state;
    rock->changeState(Sprites::STATE_DAZED);
    rock->changeState(Sprites::STATE_THROWN_BACK);
    EXPECT_EQ(rock->state, state);
}

TEST_F(RockTest, AConsoleSendsItAtItsTargetAndBack) {
    rock->target = nullptr;
    rock->changeState(Sprites::STATE_REMOTE_CONTROL);
    EXPECT_EQ(rock->state, Sprites::STATE_IDLE) << "no target: carried";
    auto console = addTarget(400 + 900, p->y);
    rock->target = console;
    rock->changeState(Sprites::STATE_REMOTE_CONTROL);
    ASSERT_EQ(rock->state, Sprites::STATE_REMOTE_CONTROL);
    // The console is 900 away and the rock covers about 30 an update, hence 900 / 30 = 30 updates.
    EXPECT_EQ(rock->timer, 30);
    EXPECT_NEAR(rock->vx, 30, 0.5);
    EXPECT_FALSE(rock->visible) << "flies hidden from the carried state";
    for (int i = 0; i < 30; ++i) rock->update();
    EXPECT_EQ(rock->state, Sprites::STATE_IDLE);
}

TEST_F(RockTest, TheBodyShowsTheRockLevel) {
    auto profile = std::make_shared<PlayerProfile>();
    // Set before the player is created, since the rig is checked without any update in between.
    profile->level_rock = 9;
    auto other = standing(800, profile);
    ASSERT_TRUE(other->rock->rig);
    EXPECT_EQ(other->rock->rig->getSlotAttachment("rockBodyUpgrade0002"), "rockBodyUpgrade0010");
    other->rock->die();
    EXPECT_FALSE(Map::cameraTargetsContains(other->rock.get()));
    EXPECT_EQ(other->rock->state, -2);
}

}  // namespace
