#include <memory>

#include "QuestTestSupport.h"
#include "enemies/PathNode.h"
#include "quests/ShopKeeper.h"
#include "setpieces/QuestFarmerJoe.h"
#include "setpieces/QuestPirateLady.h"
#include "setpieces/Questgrog.h"
#include "setpieces/Questpig.h"
#include "skeletal/runtime/Rig.h"

namespace {

class QuestFollowerTest : public QuestPieceTest {
protected:
    // A target standing still at (x, 600) facing right.
    std::shared_ptr<GameObject> target = std::make_shared<GameObject>();

    void SetUp() override {
        QuestPieceTest::SetUp();
        Sprites::add(target, true, false, 1000, 600, 1);
    }

    template <class T>
    std::shared_ptr<T> follower(Float x, Float y) {
        auto f = std::make_shared<T>(target);
        Sprites::add(f, true, true, x, y, 1);
        return f;
    }

    static void run(const std::shared_ptr<GameObject>& o, int n) {
        for (int i = 0; i < n; ++i) o->update();
    }
};

// The follower keeps its side for 60 frames of the target facing the other
// way and changes on the 61st; a turn back within that time resets the
// count.
TEST_F(QuestFollowerTest, ChangesSidesOnThe61stFrameOfTheTargetFacingAway) {
    setQuest("QUEST_TREEVALE_FARMER", 1);
    auto farmer = follower<QuestFarmerJoe>(500, 600);
    ASSERT_TRUE(farmer->rig);
    EXPECT_EQ(QuestFarmerJoe::getInstance(), farmer);
    run(farmer, 400);
    EXPECT_NEAR(farmer->x, 800, 81) << "200 px left of the target";
    EXPECT_NEAR(farmer->y, 580, 81);

    target->facing = -1;
    run(farmer, 30);
    target->facing = 1;
    farmer->update();
    EXPECT_EQ(farmer->turnCounter, 0);
    target->facing = -1;
    run(farmer, 60);
    EXPECT_EQ(farmer->distFacing, 1) << "60 frames";
    farmer->update();
    EXPECT_EQ(farmer->distFacing, -1) << "the 61st";
    run(farmer, 400);
    EXPECT_NEAR(farmer->x, 1200, 81) << "now 200 px right of the target";
    EXPECT_EQ(farmer->facing, 1) << "right of its target it faces right";
}

TEST_F(QuestFollowerTest, AttackersOnTheTargetBrakeItToAStopAlongItsHeading) {
    setQuest("QUEST_PIRATE_LADY", 1);
    auto lady = follower<QuestPirateLady>(200, 600);
    run(lady, 40);
    const Float speed = lady->moveSpeed;
    ASSERT_GT(speed, 3);
    const Float aim = lady->aim;
    target->attacker_left = std::make_shared<GameObject>();
    lady->update();
    EXPECT_NEAR(lady->moveSpeed, speed - 0.2, 1e-9);
    run(lady, 40);
    EXPECT_DOUBLE_EQ(lady->moveSpeed, 0);
    EXPECT_DOUBLE_EQ(lady->aim, aim);
    const Float x = lady->x;
    lady->update();
    EXPECT_DOUBLE_EQ(lady->x, x);
    target->attacker_left = nullptr;
}

TEST_F(QuestFollowerTest, InTownsItEasesItsDepthAndKeepsItsHeight) {
    Map::inTown = 1;
    setQuest("QUEST_TREEVALE_FARMER", 1);
    target->z = 400;
    auto farmer = follower<QuestFarmerJoe>(500, 300);
    EXPECT_EQ(farmer->layer, 4);
    const Float y = farmer->y;
    run(farmer, 300);
    EXPECT_DOUBLE_EQ(farmer->y, y) << "vy is not recomputed in towns";
    EXPECT_NEAR(farmer->z, 399, 1);
}

TEST_F(QuestFollowerTest, DuringAConversationItWaitsByJoegoto) {
    setQuest("QUEST_PIRATE_LADY", 1);
    auto node = std::make_shared<PathNode>();
    (*node->properties)["name"] = "joegoto";
    Sprites::add(node, true, true, 300, 200, 1);
    auto lady = follower<QuestPirateLady>(900, 600);
    Conversation::inConversation = true;
    run(lady, 200);
    EXPECT_NEAR(lady->x, node->x, 2);
    EXPECT_NEAR(lady->y, node->y, 2);
    EXPECT_EQ(lady->node, node);
}

// The farmer flies up and right with hearts and frees the slot once 1000
// px away from his target.
TEST_F(QuestFollowerTest, TheFarmerLeavesWithHearts) {
    setQuest("QUEST_TREEVALE_FARMER", 1);
    auto farmer = follower<QuestFarmerJoe>(900, 600);
    Player::hasFollower = farmer;
    setQuest("QUEST_TREEVALE_FARMER", 2);
    const Float x = farmer->x, y = farmer->y;
    run(farmer, 10);
    EXPECT_DOUBLE_EQ(farmer->x, x + 50);
    EXPECT_DOUBLE_EQ(farmer->y, y - 80);
    int hearts = 0;
    for (const auto& o : Sprites::sprite)
        if (o && o->fileName == "heart") ++hearts;
    EXPECT_EQ(hearts, 2);
    EXPECT_EQ(Player::hasFollower, farmer);
    run(farmer, 200);
    EXPECT_EQ(farmer->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(Player::hasFollower, nullptr);
}

// The lady frees the slot at once, flies to the rum (the banner renewed
// until she arrives), holds on 30 frames and carries it off 40 px below
// her.
TEST_F(QuestFollowerTest, TheLadyCarriesTheGrogAway) {
    setQuest("QUEST_PIRATE_LADY", 1);
    auto grog = placeAt(std::make_shared<Questgrog>(), 1400, 640);
    ASSERT_EQ(Questgrog::getInstance(), grog);
    auto lady = follower<QuestPirateLady>(400, 300);
    Player::hasFollower = lady;
    setQuest("QUEST_PIRATE_LADY", 2);
    lady->update();
    EXPECT_EQ(Player::hasFollower, nullptr);
    EXPECT_TRUE(bannerShown());
    int frames = 1;
    while (lady->grabCount == 0 && frames < 300) {
        lady->update();
        ++frames;
        if (lady->grabCount == 0) {
            EXPECT_TRUE(bannerShown());
        }
    }
    ASSERT_EQ(lady->grabCount, 1);
    run(lady, 30);
    EXPECT_EQ(lady->grabCount, 31);
    EXPECT_DOUBLE_EQ(grog->y, lady->y + 40);
    EXPECT_DOUBLE_EQ(grog->x, lady->x);
    EXPECT_EQ(lady->facing, -1);
    run(lady, 300);
    EXPECT_EQ(lady->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(grog->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
}

TEST_F(QuestFollowerTest, ALadyWithoutGrogFreesTheSlotAndWaits) {
    setQuest("QUEST_PIRATE_LADY", 1);
    auto lady = follower<QuestPirateLady>(400, 300);
    Player::hasFollower = lady;
    setQuest("QUEST_PIRATE_LADY", 2);
    const Float x = lady->x;
    run(lady, 5);
    EXPECT_EQ(Player::hasFollower, nullptr);
    EXPECT_DOUBLE_EQ(lady->x, x);
    int traces = 0;
    for (const auto& line : this->traces)
        if (line.find("no grog") != std::string::npos) ++traces;
    EXPECT_EQ(traces, 1);
}

// The pig flies off once its value is 2: the banner in the first frame only,
// hearts every fifth, gone when "flyoff" ends; its x and y stay put.
TEST_F(QuestFollowerTest, ThePigFliesOffAndGoes) {
    setQuest("QUEST_TREEVALE_FARMER", 1);
    auto pig = placeAt(std::make_shared<Questpig>(), 700, 600);
    ASSERT_TRUE(pig->rig);
    run(pig, 10);
    EXPECT_FALSE(bannerShown());
    setQuest("QUEST_TREEVALE_FARMER", 2);
    pig->update();
    EXPECT_EQ(pig->rig->currentAnimation(), "flyoff");
    EXPECT_TRUE(bannerShown());
    int frames = 1;
    while (pig->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && frames < 1000) {
        pig->update();
        ++frames;
        EXPECT_FALSE(bannerShown());
    }
    EXPECT_LT(frames, 1000);
    EXPECT_DOUBLE_EQ(pig->x, 700);
    int hearts = 0;
    for (const auto& o : Sprites::sprite)
        if (o && o->fileName == "heart") ++hearts;
    EXPECT_GE(hearts, (frames - 1) / 5 - 1);
}

// In a shop the farmer keeps off the ground in front of the counter, where
// he would stand between the player and the keeper and over the goods: he
// waits beyond the counter's nearer end, wherever the player stands at it.
TEST_F(QuestFollowerTest, InAShopItWaitsBeyondTheCountersEnd) {
    Map::inTown = 1;
    Map::place = 902;
    setQuest("QUEST_TREEVALE_FARMER", 1);
    auto keeper = std::make_shared<ShopKeeper>();
    (*keeper->properties)["Rig"] = "shopkeeper";
    Sprites::add(keeper, true, true, 1000, 0, 500);
    const auto span = ShopKeeper::counterSpan();
    ASSERT_TRUE(span);
    const auto [left, right] = *span;
    ASSERT_LT(left, 1000);
    ASSERT_GT(right, 1000);
    struct Case {
        Float x;
        Int facing;
    };
    for (const Case c : {Case{left + 20, 1}, Case{1000, 1}, Case{1000, -1}, Case{right - 20, -1}, Case{right + 50, 1}}) {
        SCOPED_TRACE(std::to_string(c.x) + " facing " + std::to_string(c.facing));
        target->x = c.x;
        target->z = 620;
        target->facing = c.facing;
        auto farmer = follower<QuestFarmerJoe>(c.x, 500);
        farmer->distFacing = c.facing;
        run(farmer, 600);
        EXPECT_TRUE(farmer->x < left - 20 || farmer->x > right + 20) << farmer->x;
        farmer->clear();
    }
    Map::inTown = 0;
}

}  // namespace
