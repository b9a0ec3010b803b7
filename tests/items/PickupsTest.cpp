/*
 * Steps pickups by hand, one update call a frame, and checks on which frame they change state and
 * what the player's profile gains. A pickup is placed on or near a player, and in the
 * frame-counting tests put back there before each update so that its own motion cannot decide the
 * result; STATE_ABOUT_TO_BE_CLEARED marks it as used up. RemoteControl::remotecontrols and
 * Map::cameraLeft are static and outlive a test, so both are put back after use.
 */
#include <cmath>

#include "../player/PlayerTestSupport.h"
#include "enemies/ChestEnemy.h"
#include "items/ChestEnemyCoin.h"
#include "items/Coin.h"
#include "items/Exp.h"
#include "items/Loot.h"
#include "levelobjects/RemoteControl.h"
#include "ui/HUD.h"

namespace {

// Players standing on the floor (top at y 800); pickups placed on them.
class PickupsTest : public PlayerTest {
protected:
    // The static list holds shared pointers, so a remote left in it would stay alive, together
    // with the player steering it, into the next test.
    void TearDown() override {
        RemoteControl::remotecontrols.clear();
        PlayerTest::TearDown();
    }

    template <class T>
    static std::shared_ptr<T> addStarted(std::shared_ptr<T> o, Float x, Float y) {
        Sprites::add(o, true, true, x, y, 1);
        return o;
    }

    static std::shared_ptr<RemoteControl> addRemote(Float x, Float y, std::shared_ptr<Player> steering) {
        auto remote = std::make_shared<RemoteControl>();
        remote->width = remote->height = 60;
        remote->alignment = 48;
        remote->player = std::move(steering);
        Sprites::add(remote, true, false, x, y, 1);
        RemoteControl::remotecontrols.push_back(remote);
        return remote;
    }
};

TEST_F(PickupsTest, LootKindsAndTheirRewards) {
    for (int i = 0; i < 40; ++i) {
        Loot random(-1);
        EXPECT_TRUE(random.lootType == 0 || random.lootType == 1);
    }
    Loot diamond(Loot::LOOT_DIAMOND);
    EXPECT_TRUE(diamond.fileName.empty());

    auto p = standing(400);
    p->playerProfile->coins = 0;
    Loot(Loot::LOOT_COIN).collectMe(p);
    EXPECT_EQ(p->playerProfile->coins, 1);
    auto bag = std::make_shared<Loot>(Loot::LOOT_SMALL_COIN_BAG);
    Sprites::add(bag, true, false, 400, 700, 1);
    bag->collectMe(p);
    EXPECT_EQ(p->playerProfile->coins, 4) << "a bag adds 3 at once";
    EXPECT_EQ(countInTable<ChestEnemyCoin>(), 3);
    // Marks the bag as used up so that the 200 updates cannot collect it again and spoil the count
    // of 4.
    bag->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    for (int i = 0; i < 200; ++i) Sprites::update();
    EXPECT_EQ(countInTable<ChestEnemyCoin>(), 0) << "the flying coins arrive";
    EXPECT_EQ(p->playerProfile->coins, 4) << "and add nothing";
    // Neither call pays p: a diamond adds no coins, and a null player is accepted and leaves this
    // profile alone.
    Loot(Loot::LOOT_DIAMOND).collectMe(p);
    Loot(Loot::LOOT_COIN).collectMe(nullptr);
    EXPECT_EQ(p->playerProfile->coins, 4);
}

TEST_F(PickupsTest, LootIsCollectedFromItsSixteenthUpdateByPlayersAndFifteenthByRemotes) {
    struct Case {
        bool byRemote;
        int firstFrame;
    };
    for (const Case& c : {Case{false, 16}, Case{true, 15}}) {
        SCOPED_TRACE(c.byRemote);
        auto p = standing(400);
        p->playerProfile->coins = 0;
        if (c.byRemote) {
            // The player stands where the loot lies, so canBeHit is turned off to leave the pickup
            // to the remote. The coin still goes to the player steering it.
            p->canBeHit = false;
            addRemote(400, 770, p);
        }
        auto loot = addStarted(std::make_shared<Loot>(Loot::LOOT_COIN), 400, 770);
        // Frames count from 1, so 0 can mean not collected yet. The limit of 30 ends the loop if
        // the loot is never taken, and the comparison below then fails with 0.
        int collectedAt = 0;
        for (int frame = 1; frame <= 30 && !collectedAt; ++frame) {
            // Held on the player, so only the countdown decides.
            loot->x = 400;
            loot->y = 770;
            loot->vx = loot->vy = 0;
            loot->update();
            if (loot->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) collectedAt = frame;
        }
        EXPECT_EQ(collectedAt, c.firstFrame);
        EXPECT_EQ(p->playerProfile->coins, 1);
        // The second case needs a fresh start: the remote goes, and the old player is marked and
        // swept by one update so that he cannot take the next loot.
        RemoteControl::remotecontrols.clear();
        p->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        Sprites::update();
    }
}

TEST_F(PickupsTest, LootBouncesThenSettles) {
    auto loot = addStarted(std::make_shared<Loot>(Loot::LOOT_SMALL_COIN_BAG), 400, 500);
    // A landing at 6 bounces back at half the speed, -3. At 1.7 the same rule would give -0.85,
    // but the loot comes to rest instead: vy becomes 0 and vx drops to 0.6 of its value, from 2 to
    // 1.2.
    loot->vy = 6;
    loot->rotation = 1;
    loot->verticalCollision(1);
    EXPECT_DOUBLE_EQ(loot->vy, -3);
    EXPECT_FALSE(loot->atRest);
    loot->vy = 1.7;
    loot->vx = 2;
    loot->verticalCollision(1);
    EXPECT_TRUE(loot->atRest);
    EXPECT_DOUBLE_EQ(loot->rotation, 0.01) << "a bag is set upright";
    EXPECT_DOUBLE_EQ(loot->vx, 1.2);
    EXPECT_DOUBLE_EQ(loot->vy, 0);

    auto coin = addStarted(std::make_shared<Loot>(Loot::LOOT_COIN), 400, 500);
    coin->rotation = 1;
    coin->vy = 1;
    coin->verticalCollision(1);
    EXPECT_DOUBLE_EQ(coin->rotation, 1) << "a coin keeps its tilt";
}

TEST_F(PickupsTest, LinkedCoinsAppearOneAfterAnother) {
    auto p = standing(100);
    std::shared_ptr<Coin> chain[3];
    for (int i = 0; i < 3; ++i) {
        // The property must be set before addStarted, which is where the coin reads it: visible is
        // already false right after the call.
        chain[i] = std::make_shared<Coin>();
        (*chain[i]->properties)["visible[b]"] = "false";
        addStarted(chain[i], 1000 + 100 * i, 700);
        EXPECT_FALSE(chain[i]->visible);
        if (i > 0) chain[i - 1]->linkages.push_back(chain[i]);
    }
    // A hidden coin cannot be collected.
    chain[0]->x = p->x;
    chain[0]->y = p->y - 30;
    chain[0]->update();
    EXPECT_NE(chain[0]->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    // Moved off the player again, because a visible coin touching him would be collected during
    // the updates below.
    chain[0]->x = 1000;

    chain[0]->linkageTrigger(nullptr);
    EXPECT_TRUE(chain[0]->visible);
    for (int i = 0; i < 4; ++i) chain[0]->update();
    EXPECT_FALSE(chain[1]->visible);
    chain[0]->update();
    EXPECT_TRUE(chain[1]->visible) << "passed on after 5 frames";

    // Collected within its countdown, a coin passes the trigger on at once.
    const Int coins = p->playerProfile->coins;
    chain[1]->x = p->x;
    chain[1]->y = p->y - 30;
    // This is the coin's first update since it appeared, four short of passing the trigger on by
    // countdown, so chain[2] can only show because of the pickup.
    chain[1]->update();
    EXPECT_EQ(chain[1]->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(p->playerProfile->coins, coins + 1);
    EXPECT_TRUE(chain[2]->visible);
}

TEST_F(PickupsTest, AStolenCoinReachesItsThiefOrDropsAsLoot) {
    auto thief = std::make_shared<ChestEnemy>();
    thief->height = 60;
    Sprites::add(thief, true, false, 600, 700, 1);
    // Diagonal approaches in every direction arrive.
    for (const Float angle : {0.5, 2.0, 3.5, 5.0}) {
        // The coins start 300 away from (600, 670), the middle of a thief 60 high with its feet at
        // 700. The four angles lie in four different quadrants, so each pairing of left or right
        // with up or down is flown once.
        auto coin = addStarted(std::make_shared<ChestEnemyCoin>(thief), 600 + 300 * std::cos(angle),
                               670 + 300 * std::sin(angle));
        for (int i = 0; i < 300 && coin->state != Sprites::STATE_ABOUT_TO_BE_CLEARED; ++i) coin->update();
        EXPECT_EQ(coin->state, Sprites::STATE_ABOUT_TO_BE_CLEARED) << angle;
    }
    EXPECT_EQ(thief->stolenGoods, 4);

    // With its thief being cleared, the coin has no target left, and a single update replaces it
    // with a Loot coin thrown straight up.
    auto orphan = addStarted(std::make_shared<ChestEnemyCoin>(thief), 300, 500);
    thief->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    orphan->update();
    EXPECT_EQ(orphan->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    auto dropped = std::dynamic_pointer_cast<Loot>(Sprites::prevSprite);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->lootType, Loot::LOOT_COIN);
    EXPECT_DOUBLE_EQ(dropped->vx, 0);
    EXPECT_DOUBLE_EQ(dropped->vy, -7);
}

TEST_F(PickupsTest, AnOrbWaitsHoversAndFliesToTheExperienceBar) {
    auto p = standing(400);
    p->hud = std::make_shared<HUD>(p);
    // A camera offset other than 0 makes world and screen positions differ, so the check of the
    // orb's final x also covers the conversion between them.
    Map::cameraLeft = 100;
    auto orb = addStarted(std::make_shared<Exp>(), 400, 760);
    EXPECT_FALSE(orb->visible);
    for (int i = 0; i < 20; ++i) orb->update();
    EXPECT_EQ(orb->state, Sprites::STATE_ANTICIPATION);
    orb->update();
    EXPECT_EQ(orb->state, Sprites::STATE_ACTIVE) << "hidden for 21 frames";
    EXPECT_TRUE(orb->visible);
    // The orb moves while it hovers, so it is put back on the player each time; only the count of
    // active frames then delays the pickup.
    for (int i = 0; i < 20; ++i) {
        orb->x = 400;
        orb->y = 760;
        orb->update();
        ASSERT_EQ(orb->state, Sprites::STATE_ACTIVE) << i;
    }
    orb->x = 400;
    orb->y = 760;
    orb->update();
    ASSERT_EQ(orb->state, Sprites::STATE_OFF) << "collected on its 21st active frame";
    EXPECT_EQ(orb->player, p);

    // Read after the pickup, so the gain of 1 below must come from the flight and not from the
    // touch.
    const Int xp = PlayerProfile::xp;
    int frames = 0;
    while (orb->state == Sprites::STATE_OFF && frames < 200) {
        orb->update();
        ++frames;
    }
    EXPECT_EQ(PlayerProfile::xp, xp + 1);
    EXPECT_NEAR(orb->y, p->hud->y + 160, 30) << "at the bar";
    // The bar's place is relative to the screen, while the orb's x is in the world, hence the
    // added cameraLeft.
    EXPECT_NEAR(orb->x, p->hud->x + 300 + orb->xRange + Map::cameraLeft, 30);
    Map::cameraLeft = 0;
}

TEST_F(PickupsTest, AMaxedPlayerGetsTheBurstButNoExperience) {
    auto p = standing(400);
    // All three levels stand at 13, the value of PlayerProfile::MAX_LEVEL, so there is nothing
    // left to spend experience on.
    p->playerProfile->level_life = p->playerProfile->level_strength = p->playerProfile->level_rock = 13;
    auto orb = addStarted(std::make_shared<Exp>(), 400, 760);
    // 42 updates are the 21 hidden frames plus the 21 active ones up to the pickup. The orb is
    // then used up at once, without the STATE_OFF flight.
    for (int i = 0; i < 42; ++i) {
        orb->x = 400;
        orb->y = 760;
        orb->update();
    }
    EXPECT_EQ(orb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(PlayerProfile::xp, 0);
}

TEST_F(PickupsTest, AnOrbInAWallPassesThroughItBeforeItBrakes) {
    setTile(5, 5, 1);
    // Tiles are 80 wide, so tile 5 spans 400 to 480 and the orb starts at its centre, 440.
    auto orb = addStarted(std::make_shared<Exp>(), 5 * 80 + 40, 5 * 80 + 40);
    ASSERT_TRUE(orb->inWall);
    orb->vx = 10;
    orb->vy = 0;
    // Uses up the hidden frames, so that the next update is the first active one.
    for (int i = 0; i < 21; ++i) orb->update();
    const Float x = orb->x;
    orb->update();
    EXPECT_DOUBLE_EQ(orb->x, x + 10) << "straight through, undamped";
    // Undamped steps of 10 need four updates to cover the 40 from the tile's centre to its edge;
    // seven active ones leave room to spare.
    for (int i = 0; i < 6; ++i) orb->update();
    EXPECT_FALSE(orb->inWall);
}

}  // namespace
