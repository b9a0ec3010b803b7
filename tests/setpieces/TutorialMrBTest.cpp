/*
 * Steps the tutorial's villain and its bombs through hand-built scenes, one update per frame, on a
 * floor of bare tiles. The villain's tutorialPosition says which part of its script runs: its
 * callBack starts the timed grab, the flight with the guide leads to the hat, the trap and then a
 * patrol that drops bombs, and a separate count ends the tutorial while the player lies down.
 * Tests enter the script midway by writing the step, where needed together with the node, aim and
 * speed. The bomb tests run without a villain and drive the bomb's update and collision methods
 * directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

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
#include "world/Utils.h"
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
    // callBack moves step 2 on to step 3, and the 200 frames of the grab count from there; the
    // test calls it by hand to skip the wait for the conversation.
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

// From the departure with the guide (step 7): at "mrb7" the hat drops (its
// node triggered, the guide's hat slot emptied, the left lock lifted); the
// villain backs off and flies to "mrb5", hangs over the trap until the
// player comes near, springs it, and then patrols between "mrb6" and "mrb7"
// dropping a bomb every 25 counted frames: on the way to "mrb6" only between
// "mrbleft2" and "mrbright2", on the way back everywhere.
TEST_F(TutorialMrBTest, TheHatTheTrapAndTheBombingPatrol) {
    // Counts linkage triggers, so a test can tell one firing from two where a state flag could
    // not.
    struct Recorder : GameObject {
        int triggers = 0;
        void linkageTrigger(const std::shared_ptr<GameObject>&) override { ++triggers; }
    };
    auto hat = std::make_shared<Recorder>();
    auto trapDoor = std::make_shared<Recorder>();
    Sprites::add(hat, true, false, 1600, 600, 0);
    Sprites::add(trapDoor, true, false, 300, 600, 0);
    auto player = std::make_shared<Player>("player", nullptr, 3, nullptr);
    player->x = 2000;
    player->y = 600;
    Sprites::player = player;
    auto guide = std::make_shared<GameObject>();
    Sprites::add(guide, true, false, 1000, 640, 0);
    guide->rig = std::make_shared<Rig>("playerdad", guide, 1.0, "idle");
    // Makes sure the hat is there to begin with; without this the check for an emptied slot could
    // pass on a rig that never had one.
    ASSERT_EQ(guide->rig->getSlotAttachment("playerHat"), "dadHat");
    const auto mrb7 = addNode("mrb7", 1600, 200);
    addNode("drophat", 1600, 600)->linkages = {hat};
    const auto mrb5 = addNode("mrb5", 600, 200);
    const auto trap = addNode("mrbtrap", 300, 600);
    trap->linkages = {trapDoor};
    addNode("mrb6", 150, 200);
    const auto left = addNode("mrbleft2", 250, 200);
    const auto right = addNode("mrbright2", 500, 200);
    addFinder();
    auto villain = addVillain(guide, 1000, 200);
    // Enters the script at the departure. The step is written together with the target node, the
    // aim along the line to it and a forward speed, because the frames that would have led up to
    // this flight are skipped.
    villain->tutorialPosition = 7;
    villain->node = PathFinder::getNodeByName("mrb7");
    villain->aim = Utils::angleBetweenPoints(mrb7->x, mrb7->y, villain->x, villain->y);
    villain->moveSpeed = 7;
    Map::screenLockedLeft = 3000;

    // Stops on the very update that reaches the step, so the checks after it see the state as the
    // change left it. The limit turns a villain that never arrives into a failed assertion instead
    // of an endless loop.
    auto runUntil = [&](Int step, int limit) {
        for (int i = 0; i < limit && villain->tutorialPosition != step; ++i) villain->update();
        return villain->tutorialPosition == step;
    };
    ASSERT_TRUE(runUntil(8, 400));
    EXPECT_EQ(hat->triggers, 1);
    EXPECT_EQ(guide->rig->getSlotAttachment("playerHat"), "null");
    EXPECT_EQ(Map::screenLockedLeft, -1);
    EXPECT_EQ(villain->node, PathFinder::getNodeByName("mrb5"));
    EXPECT_EQ(villain->moveSpeed, -5);
    EXPECT_EQ(villain->facing, -1);
    // A speed of -5 with mrb5 as the target means flying away from it at first, so the distance
    // has to grow on the next update.
    const Float before = Utils::distanceBetweenPoints(mrb5->x, mrb5->y, villain->x, villain->y);
    villain->update();
    EXPECT_GT(Utils::distanceBetweenPoints(mrb5->x, mrb5->y, villain->x, villain->y), before) << "it backs off first";

    ASSERT_TRUE(runUntil(9, 400));
    EXPECT_EQ(villain->node, PathFinder::getNodeByName("mrbtrap"));
    const Float hoverX = villain->x;
    for (int i = 0; i < 30; ++i) villain->update();
    EXPECT_EQ(villain->tutorialPosition, 9) << "the player is far from the trap";
    EXPECT_EQ(villain->x, hoverX) << "it does not fly meanwhile";
    EXPECT_EQ(trapDoor->triggers, 0);
    player->x = trap->x + 150;
    villain->update();
    EXPECT_EQ(villain->tutorialPosition, 10);
    EXPECT_EQ(trapDoor->triggers, 1);
    EXPECT_EQ(villain->facing, 1);
    EXPECT_TRUE(Map::cameraTargetsContains(villain.get()));

    // The patrol: one round trip, every bomb where it was dropped.
    std::set<const GameObject*> seen;
    std::vector<std::pair<Int, Float>> drops;  // the step and the x of each bomb
    // Notes a bomb on the first look after it appears, with the villain's step at that moment.
    // This test never updates the bombs, so they neither fall nor go off and their x stays where
    // they were dropped.
    auto look = [&] {
        for (const auto& o : Sprites::sprite) {
            if (std::dynamic_pointer_cast<TutorialBomb>(o) && seen.insert(o.get()).second)
                drops.emplace_back(villain->tutorialPosition, o->x);
        }
    };
    Int phase = 10;
    int legs = 0;
    // Three changes of step are wanted. The first, to 11, comes at mrb6 and sends the villain to
    // mrb7, the second sends it back, and the third is the first again. At each turn the speed
    // starts at -2, away from the new node.
    for (int i = 0; i < 2000 && legs < 3; ++i) {
        villain->update();
        look();
        if (villain->tutorialPosition != phase) {
            phase = villain->tutorialPosition;
            ++legs;
            EXPECT_EQ(villain->node, PathFinder::getNodeByName(phase == 11 ? "mrb7" : "mrb6"));
            EXPECT_EQ(villain->moveSpeed, -2);
            EXPECT_EQ(villain->facing, phase == 11 ? -1 : 1);
        }
    }
    ASSERT_EQ(legs, 3) << "to mrb6, back to mrb7, to mrb6 again";
    int outside = 0;
    for (const auto& [step, x] : drops) {
        if (x <= left->x || x >= right->x) {
            ++outside;
            EXPECT_EQ(step, 11) << "outside the bombing range only on the way back, at " << x;
        }
    }
    // Without this the loop above would pass with no bomb outside the range at all.
    EXPECT_GT(outside, 0);
    // Whole division: a bombTimer of 60 stands for two bombs, with 10 frames towards the third.
    EXPECT_EQ(static_cast<Int>(drops.size()), villain->bombTimer / 25) << "one bomb per 25 counted frames";
    Map::screenLockedLeft = -1;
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
    // The wait of 30 frames is long over, so the first update without a conversation fires
    // callBack. It leaves timer at 0, and the next update counts to 1 without firing again.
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
    // A node this far off keeps the villain on one leg for the whole test, so no patrol turn
    // changes the step.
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
            // These 30 updates leave the timer alone: by the end of the loop 270 have run in all,
            // 1 before it, 239 in it and these, and the timer stands at 240.
            for (int i = 0; i < 30; ++i) villain->update();
            player->state = Sprites::STATE_STAY_DOWN;
        }
    }
    EXPECT_EQ(villain->timer, 240);
    EXPECT_EQ(Game::currentLevel, 921);
    EXPECT_FALSE(Transition::nextApp);
    // The end comes on the update after the count has reached 240, so 240 itself still finds the
    // level unchanged.
    villain->update();
    EXPECT_EQ(Game::currentLevel, 903);
    EXPECT_EQ(Game::currentLevelSet, 903);
    EXPECT_EQ(Game::currentArea, 1);
    EXPECT_TRUE(Transition::nextApp);
    // This list is static too, and TearDown does not empty it.
    Player::players.clear();
}

TEST_F(TutorialMrBTest, ABombArmsOnItsThirtyFirstUpdateKnocksBackAndGoesOffOnce) {
    struct Case {
        Int targetState;
        bool knocked;
    };
    // The blast comes in both cases; what differs is the victim, which is thrown back from idle
    // but not from moving. Its health stays at 10 in both.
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
        // The bomb is already marked for clearing, and a second call must add no second explosion.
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
    // The bomb is made with a speed of 2, which entering the water cuts to 1.6; a 75th of that,
    // about 0.021, then goes as drag and leaves about 1.579.
    EXPECT_DOUBLE_EQ(floating->vx, 1.6 - 1.6 / 75);  // slowed on entering, then the water's drag
    for (int i = 0; i < 300; ++i) floating->update();
    EXPECT_EQ(floating->timer, TutorialBomb::FUSE);
    EXPECT_EQ(floating->state, Sprites::STATE_IDLE);
    EXPECT_EQ(explosions(), 0);

    // Column 17, where x 1400 lies, is dry, and a timer of 1 makes the next update the last of the
    // fuse.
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
        // Not started, and its collision methods are called directly, so the values set here reach
        // them unchanged by any movement.
        Sprites::add(bomb, true, false, 400, 560, 0);
        // Column 5, row 6 is the cell at x 400 to 480, y 480 to 560, directly above the bomb. It
        // is written with 0 as well, so that a ceiling from the pass before does not stay.
        setTile(5, 6, c.lowCeiling ? 1 : 0);
        bomb->inWater = c.water;
        bomb->vy = c.vyBefore;
        bomb->rotation = 2;
        bomb->verticalCollision(1);
        // In water the speed is halved and turned, 8 to -4 and -6 to 3, with or without a tile
        // overhead. In the dry 8 comes back as -10, but as -5 below a low ceiling.
        EXPECT_EQ(bomb->vy, c.vyAfter) << c.water << c.lowCeiling << c.vyBefore;
        EXPECT_EQ(bomb->rotation, 0.01);
        EXPECT_EQ(bomb->xScale, 1.2);
        bomb->horizontalCollision(1, false);
        // From a speed of 3: half of it turned round in water, nine tenths in the dry.
        EXPECT_EQ(bomb->vx, c.water ? -1.5 : -2.7);
        EXPECT_EQ(bomb->facing, -1);
        Sprites::clearAll();
        Sprites::start();
    }
}

}  // namespace
