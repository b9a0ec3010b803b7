#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/Anim.h"
#include "enemies/PathFinder.h"
#include "enemies/PathNode.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/PlayerProfile.h"
#include "platform/Assets.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/NPCTalk.h"
#include "setpieces/Tutorialfather.h"
#include "skeletal/runtime/Rig.h"
#include "world/Impact.h"
#include "world/WorldTestSupport.h"

namespace {

constexpr Float FLOOR_Y = 320;  // the top of the floor row 4

class TutorialfatherTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(Assets::init());
        Map::init(80, 10);
        for (Int c = 0; c < 80; ++c) setTile(c, 4, 1);
        Map::cameraLimitY = 100000;
        Conversation::inConversation = false;
    }

    void TearDown() override {
        Sprites::player = nullptr;
        WorldTest::TearDown();
    }

    static std::shared_ptr<Tutorialfather> addGuide(Float x, Float y = FLOOR_Y) {
        auto guide = std::make_shared<Tutorialfather>();
        Sprites::add(guide, true, true, x, y + 1, 0);
        guide->team = 3;
        return guide;
    }

    static std::shared_ptr<PathNode> addNode(const std::string& nodeName, Float x, Float y = FLOOR_Y) {
        auto node = std::make_shared<PathNode>();
        (*node->properties)["name"] = nodeName;
        Sprites::add(node, true, true, x, y, 0);
        return node;
    }

    static std::shared_ptr<PathFinder> addFinder() {
        auto finder = std::make_shared<PathFinder>();
        Sprites::add(finder, true, true, 0, 0, 0);
        finder->createNodes();
        return finder;
    }

    // A player that is not started: only the fields the guide reads.
    static std::shared_ptr<Player> addPlayer(Float x, Float y = FLOOR_Y) {
        auto profile = std::make_shared<PlayerProfile>();
        auto p = std::make_shared<Player>("player", nullptr, 3, profile);
        p->x = x;
        p->y = y;
        Sprites::player = p;
        return p;
    }
};

TEST_F(TutorialfatherTest, StartsFromItsCellFlagWithTheGuideSkeletonAndEveryCrossFade) {
    const auto fades = Tutorialfather::crossFades();
    ASSERT_EQ(fades.size(), 179u);
    EXPECT_EQ(fades.front().from, "underwater");
    EXPECT_EQ(fades.front().to, "underwater_idle");
    EXPECT_DOUBLE_EQ(fades.front().duration, 0.4);
    EXPECT_EQ(fades.back().from, "idle");
    EXPECT_EQ(fades.back().to, "caught");
    int fallToIdle2run = 0;
    for (const auto& mix : fades) fallToIdle2run += mix.from == "fall" && mix.to == "idle2run";
    EXPECT_EQ(fallToIdle2run, 2);

    Map::updateCell(Map::getCell(10, 4), 2, 1);  // flag 1 under the guide: facing left
    auto left = addGuide(10 * 80 + 40);
    auto right = addGuide(600);
    EXPECT_EQ(left->facing, -1);
    EXPECT_EQ(right->facing, 1);
    ASSERT_TRUE(right->rig);
    EXPECT_EQ(right->rig->currentAnimation(), "idle");
    EXPECT_EQ(Tutorialfather::getInstance(), right);

    // Hidden, it does nothing at all until a linkage shows it.
    right->visible = false;
    right->canBeHit = false;
    right->vy = 3;
    right->update();
    EXPECT_EQ(right->vy, 3);
    right->linkageTrigger(nullptr);
    EXPECT_TRUE(right->visible);
    EXPECT_TRUE(right->canBeHit);
}

TEST_F(TutorialfatherTest, FacesANodeFiveOrMorePixelsAheadAndKeepsFacingAtExactlyFive) {
    struct Case {
        Float dx;
        Int before;
        Int after;
    };
    const Case cases[] = {{4, 1, -1}, {5, 1, 1}, {5, -1, -1}, {6, -1, 1}};
    for (const auto& c : cases) {
        auto guide = addGuide(500);
        auto node = addNode("n", 500 + c.dx);
        guide->playerNode = node;
        guide->target = node;
        guide->targetNode = node;
        guide->facing = c.before;
        ASSERT_TRUE(guide->steerAlongPath());
        EXPECT_EQ(guide->facing, c.after) << "dx " << c.dx;
        Sprites::clearAll();
        Sprites::start();
    }
}

TEST_F(TutorialfatherTest, NodeSteppingLetsTheLastNodeInReachDecideAndFallsBackByDistance) {
    auto guide = addGuide(500);
    auto a = addNode("a", 512);
    auto b = addNode("b", 490);
    auto nextA = addNode("nextA", 800);
    auto nextB = addNode("nextB", 200);
    auto goal = addNode("goal", 1400);
    addFinder();
    a->paths["goal"] = {a, nextA, goal};
    b->paths["goal"] = {b, nextB, goal};
    guide->playerNode = goal;
    guide->target = goal;
    ASSERT_TRUE(guide->steerAlongPath());
    EXPECT_EQ(guide->targetNode, nextB);

    // A later node in reach without a route wipes the choice; the target
    // lies beyond 320 px, so the nearest node is taken.
    b->paths.clear();
    guide->targetNode = nullptr;
    ASSERT_TRUE(guide->steerAlongPath());
    EXPECT_EQ(guide->targetNode, b);
    // Within 320 px of the target the walk heads for the walk's end.
    guide->x = goal->x - 300;
    guide->targetNode = nullptr;
    ASSERT_TRUE(guide->steerAlongPath());
    EXPECT_EQ(guide->targetNode, goal);
    EXPECT_DOUBLE_EQ(goal->alpha, 0.5);
}

TEST_F(TutorialfatherTest, TheComboByGroundAirTargetAndPreviousAttack) {
    enum Reach { NOTHING, STURDY, STURDY_LAUNCHABLE, ORDINARY };
    struct Case {
        bool air;
        Reach reach;
        Int comboBefore;
        bool prevOnGround;
        const char* animation;
        Int comboAfter;
        Int length;
        Float vy;  // NaN: unchanged
    };
    const Float same = std::nan("");
    const Case cases[] = {
        {false, NOTHING, 1, true, "attack1", 2, 14, same},
        {false, NOTHING, 3, true, "attack3", 1, 14, same},
        {false, STURDY, 3, true, "attack3", 4, 14, same},
        {false, STURDY, 4, true, "attack4", 1, 14, same},
        {false, STURDY_LAUNCHABLE, 4, true, "attacklaunch", 1, 14, -12},
        {false, NOTHING, 2, false, "attack1", 2, 14, same},  // after an air attack
        {true, NOTHING, 2, true, "attack2air", 1, 14, same},
        {true, NOTHING, 3, true, "attack3air", 1, 26, same},  // the air keeps the ground's combo
        {true, STURDY, 2, true, "attack2air", 3, 14, same},
        {false, ORDINARY, 2, true, "attack4", 2, 26, same},
        {true, ORDINARY, 2, true, "attack4air", 2, 26, -5},
    };
    for (const auto& c : cases) {
        const Float y = c.air ? 100 : FLOOR_Y;
        auto guide = addGuide(500, y);
        guide->vy = 0;
        if (c.reach != NOTHING) {
            auto victim = addTarget(540, y, Sprites::TEAM_ENEMIES, c.reach == ORDINARY ? 10 : 5000);
            victim->canBeUpThrusted = c.reach == STURDY_LAUNCHABLE;
        }
        guide->combo = c.comboBefore;
        guide->prevAttackOnGround = c.prevOnGround;
        guide->changeState(Sprites::STATE_ATTACKING);
        const std::string label = std::string(c.animation) + " from combo " + std::to_string(c.comboBefore);
        EXPECT_EQ(guide->rig->currentAnimation(), c.animation) << label;
        EXPECT_EQ(guide->combo, c.comboAfter) << label;
        EXPECT_EQ(guide->attackLength, c.length) << label;
        if (!std::isnan(c.vy)) {
            EXPECT_EQ(guide->vy, c.vy) << label;
        }
        EXPECT_EQ(guide->prevAttackOnGround, !c.air) << label;
        Sprites::clearAll();
        Sprites::start();
    }
}

TEST_F(TutorialfatherTest, AShortAttackStrikesOnItsSixthFrameAndAStrongOneOnItsFourteenth) {
    struct Case {
        bool ordinaryInReach;
        Int length;
        Int blowFrame;
    };
    for (const Case& c : {Case{false, 14, 6}, Case{true, 26, 14}}) {
        auto guide = addGuide(500);
        if (c.ordinaryInReach) addTarget(540, FLOOR_Y, Sprites::TEAM_ENEMIES, 10);
        guide->prevState = Sprites::STATE_IDLE;
        guide->changeState(Sprites::STATE_ATTACKING);
        ASSERT_EQ(guide->attackLength, c.length);
        std::vector<Int> blows;
        bool smokeAtThree = false;
        for (Int frame = 1; frame <= c.length; ++frame) {
            const int impacts = countInTable<Impact>();
            const int anims = countInTable<Anim>();
            guide->update();
            if (countInTable<Impact>() > impacts) blows.push_back(frame);
            if (frame == 3 && countInTable<Anim>() > anims) smokeAtThree = true;
        }
        EXPECT_EQ(blows, std::vector<Int>{c.blowFrame}) << c.length;
        EXPECT_TRUE(smokeAtThree);
        EXPECT_EQ(guide->state, Sprites::STATE_IDLE);
        Sprites::clearAll();
        Sprites::start();
    }
}

TEST_F(TutorialfatherTest, ADazedGuideCountersInRangeOtherwiseWalksOnAfterTwentyFrames) {
    struct Case {
        Float targetX;  // NaN: no target
        Int exit;
        Int facing;
    };
    const Case cases[] = {{440, Sprites::STATE_ANTICIPATION, -1},
                          {570, Sprites::STATE_ANTICIPATION, 1},
                          {700, Sprites::STATE_CHASING, 1},
                          {std::nan(""), Sprites::STATE_CHASING, 1}};
    for (const auto& c : cases) {
        auto guide = addGuide(500);
        if (!std::isnan(c.targetX)) guide->target = addTarget(c.targetX, FLOOR_Y);
        guide->changeState(Sprites::STATE_DAZED);
        for (int i = 1; i < 20; ++i) guide->update();
        EXPECT_EQ(guide->state, Sprites::STATE_DAZED);
        guide->update();
        EXPECT_EQ(guide->state, c.exit) << c.targetX;
        EXPECT_EQ(guide->facing, c.facing) << c.targetX;
        Sprites::clearAll();
        Sprites::start();
    }
}

TEST_F(TutorialfatherTest, AHitOtherThanNoReactionDazesTheGuideAndTheBaseHitStillLowersHealth) {
    auto guide = addGuide(500);
    const Float hp = guide->hp;
    guide->hit(1, Sprites::ATTACK_NO_REACTION);
    EXPECT_EQ(guide->state, Sprites::STATE_IDLE);
    EXPECT_EQ(guide->hp, hp - 1);
    guide->hit(1, Sprites::ATTACK_NORMAL);
    EXPECT_EQ(guide->state, Sprites::STATE_DAZED);
    EXPECT_EQ(guide->hp, hp - 2);
}

TEST_F(TutorialfatherTest, OneCounterRefillsTheBombAfterNinetyOneFramesAndThePotionAfterSixtyOne) {
    auto guide = addGuide(500);
    auto p = addPlayer(900);
    guide->update();  // the first frame hands the player the tutorial's bag
    ASSERT_TRUE(p->inventory);
    struct Case {
        Int category;
        Int frames;
    };
    for (const Case& c : {Case{Inventory::INVENTORY_CATEGORY_BOMB, 91}, Case{Inventory::INVENTORY_CATEGORY_POTION, 61}}) {
        p->inventory->setCategory(c.category);
        auto& item = *p->inventory->CURRENT_ITEM;
        item.ammo = 0;
        for (Int i = 1; i < c.frames; ++i) guide->update();
        EXPECT_EQ(item.ammo, 0) << c.frames;
        guide->update();
        EXPECT_EQ(item.ammo, 3) << c.frames;
        guide->update();
        EXPECT_EQ(guide->bombRestock, 0);
    }
}

TEST_F(TutorialfatherTest, DuringTheFightThePlayerStaysBelowFullHealthAndAboveThirty) {
    auto guide = addGuide(500);
    auto p = addPlayer(900);
    auto& profile = *p->playerProfile;
    profile.totalHp = 20;
    profile.hp = p->hp = 20;
    guide->fightHealthRule();
    EXPECT_EQ(profile.hp, 20);  // outside the fight: nothing
    guide->tutorialPosition = 10;
    guide->fightHealthRule();
    EXPECT_EQ(guide->hp, 9999);
    EXPECT_EQ(profile.hp, 19);
    EXPECT_EQ(p->hp, 19);
    profile.hp = p->hp = 2;
    guide->fightHealthRule();
    EXPECT_DOUBLE_EQ(profile.hp, 6);
    EXPECT_DOUBLE_EQ(p->hp, 6);
}

TEST_F(TutorialfatherTest, TheGiraffeStepCountsTwicePerFrameMeetsNinetyAndStartsOverWhenSwitchedOff) {
    auto guide = addGuide(500);
    auto p = addPlayer(1500);
    guide->initPlayer = true;
    guide->tutorialPosition = 18;
    guide->changeState(Sprites::STATE_IDLE);
    for (Int frame = 1; frame <= 30; ++frame) guide->update();
    EXPECT_EQ(guide->timer, 40);  // 20 settling frames, then two a frame
    p->disableGiraffe = true;
    guide->update();
    EXPECT_EQ(guide->timer, 0);
    p->disableGiraffe = false;
    int talks = 0;
    Int frames = 0;
    while (guide->tutorialPosition == 18 && frames < 200) {
        guide->update();
        ++frames;
    }
    EXPECT_EQ(frames, 55);
    EXPECT_EQ(guide->tutorialPosition, 19);
    for (const auto& o : Sprites::sprite) {
        auto talk = std::dynamic_pointer_cast<NPCTalk>(o);
        if (talk && (*talk->properties)["Script"] == "tutorial8") ++talks;
    }
    EXPECT_EQ(talks, 1);
}

TEST_F(TutorialfatherTest, AWalkToAMissingNodeLeavesTheStepWaitingWithOneTrace) {
    auto guide = addGuide(500);
    addPlayer(540);
    guide->initPlayer = true;
    guide->tutorialPosition = 2;
    guide->changeState(Sprites::STATE_IDLE);
    for (int i = 0; i < 40; ++i) guide->update();
    EXPECT_EQ(guide->tutorialPosition, 2);
    EXPECT_EQ(guide->state, Sprites::STATE_IDLE);
    int lines = 0;
    for (const auto& line : traces) lines += line.find("\"t2\"") != std::string::npos;
    EXPECT_EQ(lines, 1);

    auto t2 = addNode("t2", 900);
    guide->update();
    EXPECT_EQ(guide->tutorialPosition, 3);
    EXPECT_EQ(guide->state, Sprites::STATE_CHASING);
    EXPECT_EQ(guide->target, t2);
}

}  // namespace

namespace {

TEST_F(TutorialfatherTest, AWallBeforeALevelNodeMakesTheWalkingGuideJumpAndLandingResumesTheWalk) {
    setTile(10, 3, 1);  // a stump one tile high at x 800 to 880
    auto guide = addGuide(600);
    auto near = addNode("near", 640);
    auto far = addNode("far", 1100);
    addFinder();
    near->paths["far"] = {near, far};
    guide->update();  // settles on the floor
    guide->playerNode = far;
    guide->target = far;
    guide->targetNode = far;
    guide->changeState(Sprites::STATE_CHASING);
    bool jumped = false;
    for (int frame = 0; frame < 240 && guide->state != Sprites::STATE_IDLE; ++frame) {
        guide->update();
        jumped = jumped || guide->state == Sprites::STATE_JUMPING;
    }
    EXPECT_TRUE(jumped);
    EXPECT_EQ(guide->state, Sprites::STATE_IDLE);
    EXPECT_GT(guide->x, 880);
}

}  // namespace
