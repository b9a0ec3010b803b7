#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Audio.h"
#include "effects/Anim.h"
#include "enemies/PathFinder.h"
#include "enemies/PathNode.h"
#include "platform/Assets.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "setpieces/TutorialBomb.h"
#include "setpieces/TutorialMrB.h"
#include "skeletal/runtime/Rig.h"
#include "ui/Transition.h"
#include "world/Explosion.h"
#include "world/WorldTestSupport.h"

namespace {

class TutorialMrBTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(Assets::init());
        Map::init(80, 12);
        for (Int c = 0; c < 80; ++c) setTile(c, 8, 1);  // a floor at y 640
        Map::cameraLimitY = 100000;
        Conversation::inConversation = false;
        Audio::fetchMusic = [](const std::string&) { return nullptr; };
        Transition::dir = Transition::NONE;
        Transition::nextApp = nullptr;
    }

    void TearDown() override {
        Sprites::player = nullptr;
        Transition::dir = Transition::NONE;
        Transition::nextApp = nullptr;
        Audio::reset();
        WorldTest::TearDown();
    }

    static std::shared_ptr<PathNode> addNode(const std::string& nodeName, Float x, Float y) {
        auto node = std::make_shared<PathNode>();
        (*node->properties)["name"] = nodeName;
        Sprites::add(node, true, true, x, y, 0);
        return node;
    }

    static void addFinder() {
        auto finder = std::make_shared<PathFinder>();
        Sprites::add(finder, true, true, 0, 0, 0);
        finder->createNodes();
    }

    static std::shared_ptr<TutorialMrB> addVillain(const std::shared_ptr<GameObject>& grabbed, Float x, Float y) {
        auto villain = std::make_shared<TutorialMrB>(grabbed);
        Sprites::add(villain, true, true, x, y, 1);
        return villain;
    }

    static int explosions() { return countInTable<Explosion>(); }
};

TEST_F(TutorialMrBTest, GrabsOnThe200thFrameAfterTheTalkAndLeavesWithTheGuideOnThe301st) {
    auto guide = std::make_shared<GameObject>();
    Sprites::add(guide, true, true, 900, 640, 0);
    addNode("mrb7", 200, 200);
    addFinder();
    auto villain = addVillain(guide, 1000, 200);
    ASSERT_TRUE(villain->rig);
    EXPECT_EQ(TutorialMrB::getInstance(), villain);
    villain->tutorialPosition = 2;
    villain->callBack();
    EXPECT_EQ(villain->tutorialPosition, 3);
    for (int frame = 1; frame < 200; ++frame) villain->update();
    EXPECT_FALSE(villain->hasTarget);
    EXPECT_NE(guide->state, Sprites::STATE_TAUNT_ANGRY);
    villain->update();
    EXPECT_TRUE(villain->hasTarget);
    EXPECT_EQ(guide->state, Sprites::STATE_TAUNT_ANGRY);
    EXPECT_EQ(Game::sleep, 3);
    // The guide now hangs from the bee.
    EXPECT_LT(std::abs(guide->x - villain->x), 200);
    for (int frame = 201; frame <= 300; ++frame) villain->update();
    EXPECT_EQ(villain->tutorialPosition, 3);
    villain->update();
    EXPECT_EQ(villain->tutorialPosition, 7);
    EXPECT_EQ(villain->moveSpeed, 7);
    EXPECT_EQ(villain->rig->currentAnimation(), "withdad");
}

TEST_F(TutorialMrBTest, TheCallBackWaitsForTheConversationFromFrame31AndFiresOnce) {
    auto guide = std::make_shared<GameObject>();
    Sprites::add(guide, true, true, 900, 640, 0);
    auto villain = addVillain(guide, 900, 200);
    villain->tutorialPosition = 2;
    for (int frame = 1; frame <= 30; ++frame) villain->update();
    EXPECT_EQ(villain->tutorialPosition, 2);
    Conversation::inConversation = true;
    for (int frame = 0; frame < 50; ++frame) villain->update();
    EXPECT_EQ(villain->tutorialPosition, 2);
    Conversation::inConversation = false;
    villain->update();
    EXPECT_EQ(villain->tutorialPosition, 3);
    EXPECT_EQ(villain->timer, 0);
    villain->update();
    EXPECT_EQ(villain->tutorialPosition, 3);
    EXPECT_EQ(villain->timer, 1);
}

TEST_F(TutorialMrBTest, TheTutorialEndsAfter240FramesCountedWithTheMainPlayerDown) {
    auto player = std::make_shared<Player>("player", nullptr, 3, nullptr);
    player->x = 600;
    player->y = 640;
    Sprites::player = player;
    Player::players = {player};
    auto guide = std::make_shared<GameObject>();
    auto villain = addVillain(guide, 300, 200);
    villain->tutorialPosition = 10;
    villain->node = addNode("far", 100000, 200);
    villain->aim = 0;
    Game::currentLevel = 921;

    player->state = Sprites::STATE_THROWN_BACK;
    villain->update();
    EXPECT_EQ(player->state, Sprites::STATE_STAY_DOWN);
    EXPECT_EQ(villain->timer, 1);
    for (int frame = 2; frame <= 240; ++frame) {
        villain->update();
        if (frame == 100) {
            // Frames with the player up do not count.
            player->state = Sprites::STATE_IDLE;
            for (int i = 0; i < 30; ++i) villain->update();
            player->state = Sprites::STATE_STAY_DOWN;
        }
    }
    EXPECT_EQ(villain->timer, 240);
    EXPECT_EQ(Game::currentLevel, 921);
    EXPECT_FALSE(Transition::nextApp);
    villain->update();
    EXPECT_EQ(Game::currentLevel, 903);
    EXPECT_EQ(Game::currentLevelSet, 903);
    EXPECT_EQ(Game::currentArea, 1);
    EXPECT_TRUE(Transition::nextApp);
    Player::players.clear();
}

TEST_F(TutorialMrBTest, ABombArmsOnItsThirtyFirstUpdateKnocksBackAndGoesOffOnce) {
    struct Case {
        Int targetState;
        bool knocked;
    };
    for (const Case& c : {Case{Sprites::STATE_IDLE, true}, Case{Sprites::STATE_MOVING, false}}) {
        auto bomb = std::make_shared<TutorialBomb>(Sprites::TEAM_ENEMIES, 0, 0);
        Sprites::add(bomb, true, true, 400, 300, 0);
        EXPECT_EQ(bomb->facing, -1);
        EXPECT_EQ(bomb->xScale, 3);
        auto victim = addTarget(400, 300, 3, 10);
        victim->state = c.targetState;
        for (int update = 1; update <= 30; ++update) {
            bomb->y = 300;  // held in the air, touching the victim
            bomb->vy = 0;
            bomb->update();
        }
        EXPECT_EQ(bomb->state, Sprites::STATE_IDLE);
        EXPECT_EQ(explosions(), 0);
        bomb->y = 300;
        bomb->update();
        EXPECT_EQ(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
        EXPECT_EQ(explosions(), 1);
        EXPECT_EQ(victim->state == Sprites::STATE_THROWN_BACK, c.knocked);
        EXPECT_EQ(victim->hp, 10);
        bomb->detonate();
        EXPECT_EQ(explosions(), 1);
        Sprites::clearAll();
        Sprites::start();
    }
}

TEST_F(TutorialMrBTest, AFuseStopsInWaterAndEndsInOneBlastWithoutASpark) {
    for (Int c = 2; c <= 8; ++c) {
        for (Int r = 1; r <= 7; ++r) setTile(c, r, Map::TILE_WATER);
    }
    auto floating = std::make_shared<TutorialBomb>(Sprites::TEAM_ENEMIES, 2, 0);
    Sprites::add(floating, true, true, 400, 300, 0);
    floating->update();
    EXPECT_TRUE(floating->inWater);
    EXPECT_DOUBLE_EQ(floating->vx, 1.6 - 1.6 / 75);  // slowed on entering, then the water's drag
    for (int i = 0; i < 300; ++i) floating->update();
    EXPECT_EQ(floating->timer, TutorialBomb::FUSE);
    EXPECT_EQ(floating->state, Sprites::STATE_IDLE);
    EXPECT_EQ(explosions(), 0);

    auto burning = std::make_shared<TutorialBomb>(Sprites::TEAM_ENEMIES, 0, 0);
    Sprites::add(burning, true, true, 1400, 300, 0);
    burning->timer = 1;
    auto sparks = [] {
        int n = 0;
        for (const auto& o : Sprites::sprite) {
            auto anim = std::dynamic_pointer_cast<Anim>(o);
            if (anim && anim->fileName == "BombSparkParticle") ++n;
        }
        return n;
    };
    const int sparksBefore = sparks();
    burning->update();
    EXPECT_EQ(burning->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(explosions(), 1);
    const int bombSparks = sparks() - sparksBefore;
    EXPECT_EQ(bombSparks, 0);
}

TEST_F(TutorialMrBTest, BouncesByWaterAndCeiling) {
    struct Case {
        bool water;
        bool lowCeiling;
        Float vyBefore;
        Float vyAfter;
    };
    const Case cases[] = {{false, false, 8, -10}, {false, true, 8, -5}, {false, false, -8, 10},
                          {true, false, 8, -4}, {true, true, -6, 3}};
    for (const auto& c : cases) {
        auto bomb = std::make_shared<TutorialBomb>(Sprites::TEAM_ENEMIES, 3, 0);
        Sprites::add(bomb, true, false, 400, 560, 0);
        setTile(5, 6, c.lowCeiling ? 1 : 0);
        bomb->inWater = c.water;
        bomb->vy = c.vyBefore;
        bomb->rotation = 2;
        bomb->verticalCollision(1);
        EXPECT_EQ(bomb->vy, c.vyAfter) << c.water << c.lowCeiling << c.vyBefore;
        EXPECT_EQ(bomb->rotation, 0.01);
        EXPECT_EQ(bomb->xScale, 1.2);
        bomb->horizontalCollision(1, false);
        EXPECT_EQ(bomb->vx, c.water ? -1.5 : -2.7);
        EXPECT_EQ(bomb->facing, -1);
        Sprites::clearAll();
        Sprites::start();
    }
}

}  // namespace
