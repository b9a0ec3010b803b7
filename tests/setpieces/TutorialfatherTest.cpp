/*
 * Steps the tutorial's guide through his walking, fighting and script on a flat strip of floor,
 * one update per frame and with no level loaded. The first fixture builds the guide, path nodes, a
 * finder and a bare player; its tests set the guide's fields and check steering, combos, hits,
 * restocking and jumps one by one. A second fixture lays out named nodes and starts the guide idle
 * at a given tutorialPosition, so a row can set up one cue and see whether the step moves on.
 * Quest values, conversation and screen locks are shared statics, which that fixture resets
 * between rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Controls.h"
#include "effects/Anim.h"
#include "effects/ControlInstruction.h"
#include "enemies/PathFinder.h"
#include "enemies/PathNode.h"
#include "enemies/PurpleBlob.h"
#include "levelobjects/Door.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/PlayerProfile.h"
#include "platform/Assets.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "setpieces/Tutorialcake.h"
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
        // Set after add, so that the team is 3 whatever start gave the guide.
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
        // The profile holds hp and totalHp of its own beside the player's hp, and the fight and
        // the potion step depend on them. The player is not put in the table and is reached
        // through Sprites::player.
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
    // Counts a pair that stands in the list twice; merging the duplicates would break this and the
    // total of 179.
    for (const auto& mix : fades) fallToIdle2run += mix.from == "fall" && mix.to == "idle2run";
    EXPECT_EQ(fallToIdle2run, 2);

    // The flag belongs to the cell the guide is added in: x 840 is column 10, and 321, the y that
    // addGuide passes on, is row 4. The guide at 600 is in column 7, gets no flag and faces right.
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
    // A hidden guide's update does not even apply gravity, so a falling speed of 3 is still 3
    // afterwards.
    right->vy = 3;
    right->update();
    EXPECT_EQ(right->vy, 3);
    // Called with a null sender, so showing the guide must not depend on who sent the trigger.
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
    // The guide faces right when the node lies more than 5 px ahead and left when it lies less,
    // even at 4 px ahead. At exactly 5 neither holds and the old facing stays, which is why that
    // distance appears with both.
    const Case cases[] = {{4, 1, -1}, {5, 1, 1}, {5, -1, -1}, {6, -1, 1}};
    for (const auto& c : cases) {
        auto guide = addGuide(500);
        auto node = addNode("n", 500 + c.dx);
        // Walk's end, target and next node are one and the same, so steering has no route to
        // choose and the result is the facing alone.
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
    // Routes are keyed by the name of their end and begin with the node itself, so the second
    // entry is the next step. They are written after addFinder, so that they stand in place of any
    // that createNodes made.
    a->paths["goal"] = {a, nextA, goal};
    b->paths["goal"] = {b, nextB, goal};
    guide->playerNode = goal;
    guide->target = goal;
    // Node a at 12 px and node b at 10 px are both in reach. b comes later, so its route wins and
    // the walk goes on to nextB.
    ASSERT_TRUE(guide->steerAlongPath());
    EXPECT_EQ(guide->targetNode, nextB);

    // A later node in reach without a route wipes the choice; the target
    // lies beyond 320 px, so the nearest node is taken.
    b->paths.clear();
    guide->targetNode = nullptr;
    ASSERT_TRUE(guide->steerAlongPath());
    // The goal is 900 px away, past the 320, so the fallback is the nearest node: b at 10 px
    // before a at 12, although a still has a route.
    EXPECT_EQ(guide->targetNode, b);
    // Within 320 px of the target the walk heads for the walk's end.
    guide->x = goal->x - 300;
    guide->targetNode = nullptr;
    ASSERT_TRUE(guide->steerAlongPath());
    EXPECT_EQ(guide->targetNode, goal);
    EXPECT_DOUBLE_EQ(goal->alpha, 0.5);
}

TEST_F(TutorialfatherTest, TheComboByGroundAirTargetAndPreviousAttack) {
    // What stands 40 px ahead of the guide when he strikes: nobody, a target with 5000 health, the
    // same one able to be launched, or one with 10 health. The health decides between the numbered
    // combo and the strong fourth attack.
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
    // On the ground the combo without a target stops at 3 and starts over; with a sturdy one in
    // reach it goes on to 4, where a launchable target turns the blow into a launch. An ordinary
    // one draws the fourth attack at once and leaves combo as it was. In the air a combo of 2
    // plays the second attack and goes on to 3 with a sturdy target, but falls back to 1 without
    // one.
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
        // Tells the guide where his last blow fell. False on the ground restarts the combo: the
        // row with combo 2 plays attack1 and ends at 2, the same as a start from 1. In the air a
        // combo built up on the ground is kept.
        guide->prevAttackOnGround = c.prevOnGround;
        // The change of state alone picks the animation, the length, the next combo and the push;
        // no update is run.
        guide->changeState(Sprites::STATE_ATTACKING);
        const std::string label = std::string(c.animation) + " from combo " + std::to_string(c.comboBefore);
        EXPECT_EQ(guide->rig->currentAnimation(), c.animation) << label;
        EXPECT_EQ(guide->combo, c.comboAfter) << label;
        EXPECT_EQ(guide->attackLength, c.length) << label;
        // NaN equals nothing, itself included, so an unchanged speed has to be asked for with
        // isnan.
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
        // Collects the frames on which an Impact was added, so comparing it with a list of one
        // proves both the frame and that no second blow follows. The short attack has no target
        // here and still leaves its Impact.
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
    // At 440 the target is 60 px to the left, at 570 it is 70 px to the right: both are close
    // enough for a counter, and the guide turns to them. At 700 it is 200 px off, and he walks on.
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
        // One update short of the refill: 90 for the bomb, 60 for the potion. The next one puts
        // the ammo at 3.
        for (Int i = 1; i < c.frames; ++i) guide->update();
        EXPECT_EQ(item.ammo, 0) << c.frames;
        guide->update();
        EXPECT_EQ(item.ammo, 3) << c.frames;
        // With ammo in the bag again, one more update puts the shared counter back to 0. The
        // potion's 61 frames are counted from there; a rest left over from the bomb would shorten
        // them.
        guide->update();
        EXPECT_EQ(guide->bombRestock, 0);
    }
}

TEST_F(TutorialfatherTest, DuringTheFightThePlayerStaysBelowFullHealthAndAboveThirty) {
    auto guide = addGuide(500);
    auto p = addPlayer(900);
    auto& profile = *p->playerProfile;
    profile.totalHp = 20;
    // Health is kept both in the profile and on the player, and the rule has to change the two
    // together.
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
    // Thirty per cent of 20 is 6, so a health of 2 is raised to that.
    EXPECT_DOUBLE_EQ(profile.hp, 6);
    EXPECT_DOUBLE_EQ(p->hp, 6);
}

TEST_F(TutorialfatherTest, TheGiraffeStepCountsTwicePerFrameMeetsNinetyAndStartsOverWhenSwitchedOff) {
    auto guide = addGuide(500);
    auto p = addPlayer(1500);
    // Marks the player's first-frame set-up as done, so the guide does not hand out the tutorial's
    // bag here.
    guide->initPlayer = true;
    guide->tutorialPosition = 18;
    guide->changeState(Sprites::STATE_IDLE);
    for (Int frame = 1; frame <= 30; ++frame) guide->update();
    EXPECT_EQ(guide->timer, 40);  // 20 settling frames, then two a frame
    // While the giraffe is disabled the step clears its timer, so the wait begins again from
    // nothing, settling frames included.
    p->disableGiraffe = true;
    guide->update();
    EXPECT_EQ(guide->timer, 0);
    p->disableGiraffe = false;
    int talks = 0;
    Int frames = 0;
    // From 0 the timer reaches 20 after 20 settling frames and then needs 35 more at two a frame
    // to reach 90, which makes the 55. The 200 ends the loop if the step does not move on.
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
    // The step keeps trying to set off during these updates, yet the trace may name the node just
    // once.
    for (int i = 0; i < 40; ++i) guide->update();
    EXPECT_EQ(guide->tutorialPosition, 2);
    EXPECT_EQ(guide->state, Sprites::STATE_IDLE);
    int lines = 0;
    for (const auto& line : traces) lines += line.find("\"t2\"") != std::string::npos;
    EXPECT_EQ(lines, 1);

    // Once the node exists the next update finds it by name and the step goes on; this test adds
    // no finder for it.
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
    // Jumping is a passing state, so it is remembered over the loop and not read at the end.
    bool jumped = false;
    for (int frame = 0; frame < 240 && guide->state != Sprites::STATE_IDLE; ++frame) {
        guide->update();
        jumped = jumped || guide->state == Sprites::STATE_JUMPING;
    }
    EXPECT_TRUE(jumped);
    EXPECT_EQ(guide->state, Sprites::STATE_IDLE);
    EXPECT_GT(guide->x, 880);
}

// After the fight the guide walks on to the potion lesson. A jump on that
// walk used to land back in combat mode (its attacks had left it as the state
// to return to), which, with no blob left, counted the fight as won again:
// the walk was cut short and the potion step skipped.
TEST_F(TutorialfatherTest, AJumpAfterTheFightLandsBackInTheWalkWithoutSkippingAStep) {
    setTile(10, 3, 1);  // a stump one tile high at x 800 to 880
    auto guide = addGuide(600);
    auto near = addNode("near", 640);
    auto t9 = addNode("t9", 1100);
    addFinder();
    near->paths["t9"] = {near, t9};
    // 700 px from t9, so step 12 keeps waiting after the walk and the loop can find the guide idle
    // in it.
    addPlayer(400);
    guide->initPlayer = true;
    guide->update();  // settles on the floor
    guide->tutorialPosition = 10;
    // Written by hand as the attacks of a fight leave it: this is the state that a later landing
    // must not fall back to.
    guide->prevState = Sprites::STATE_COMBAT_MODE;
    guide->changeState(Sprites::STATE_COMBAT_MODE);
    // No blob is linked, so the first update in combat counts the fight as won and moves on to 11.
    guide->update();
    ASSERT_EQ(guide->tutorialPosition, 11);
    bool jumped = false;
    // Both conditions are needed: the step is 12 as soon as the walk to t9 begins, and the idle
    // state says that the walk has ended.
    for (int frame = 0; frame < 400 && !(guide->tutorialPosition == 12 && guide->state == Sprites::STATE_IDLE); ++frame) {
        guide->update();
        jumped = jumped || guide->state == Sprites::STATE_JUMPING;
    }
    EXPECT_TRUE(jumped);
    EXPECT_EQ(guide->tutorialPosition, 12);
    EXPECT_EQ(guide->state, Sprites::STATE_IDLE);
    EXPECT_GT(guide->x, 1050) << "the walk reached t9";
}

}  // namespace

namespace {

// Every node the script names, along a flat course; the guide idles at x 500
// and the player, a bare object with a profile, stands where a row puts it.
class TutorialScriptTest : public TutorialfatherTest {
protected:
    std::map<std::string, std::shared_ptr<PathNode>> nodes;
    std::shared_ptr<Tutorialfather> guide;
    std::shared_ptr<Player> p;
    Int savedControllers = 0;

    // A linked object that counts its triggers.
    struct Recorder : GameObject {
        int triggers = 0;
        void linkageTrigger(const std::shared_ptr<GameObject>&) override { ++triggers; }
    };

    void SetUp() override {
        TutorialfatherTest::SetUp();
        // Some rows switch between keyboard and pad through this static, so its value is kept and
        // put back in TearDown.
        savedControllers = Controls::NUM_CONTROLLERS;
    }
    void TearDown() override {
        reset();
        Controls::NUM_CONTROLLERS = savedControllers;
        TutorialfatherTest::TearDown();
    }
    // Puts back statics that the rows and the guide write, -1 standing for no screen lock. begin
    // calls it before each row, and TearDown once more after the last.
    void reset() {
        Quests::TUTORIAL0 = 0;
        Quests::TUTORIAL_CALLBACK = 0;
        Conversation::inConversation = false;
        Map::cameraTargets.clear();
        Map::screenLockedLeft = Map::screenLockedRight = -1;
    }

    // A fresh course with the guide idle at the step and the player at x.
    void begin(Int step, Float playerX) {
        // The table is emptied before the new nodes, finder and guide are added, so nothing from
        // the row before can be found by name or steer the guide.
        Sprites::clearAll();
        Sprites::start();
        reset();
        nodes.clear();
        const std::pair<const char*, Float> course[] = {
            {"t0", 700},   {"t1", 900},   {"t2", 1100},  {"t3", 1300}, {"catchup1", 1500}, {"t4", 1700},
            {"t5", 1900},  {"jump", 2000}, {"t6", 2100}, {"t7", 2500}, {"combatcamera", 2600}, {"t8", 2700},
            {"t9", 3000},  {"t10", 3300}, {"t11", 3600}, {"closedoors", 3800}, {"mrb0", 3900}, {"mrb1", 4000}};
        for (const auto& [name, x] : course) nodes[name] = addNode(name, x);
        addFinder();
        guide = addGuide(500);
        p = addPlayer(playerX);
        guide->initPlayer = true;
        guide->tutorialPosition = step;
        guide->changeState(Sprites::STATE_IDLE);
    }

    // Guide updates until its step changes, at most `limit`.
    void run(int limit) {
        // Stops on the update that changes the step, so a row's check sees what that very update
        // did, before the next step can act.
        const Int step = guide->tutorialPosition;
        for (int i = 0; i < limit && guide->tutorialPosition == step; ++i) guide->update();
    }

    bool walkingTo(const char* name) const {
        // at throws for a name that is not on the course, and it can be called from a const
        // method, which operator[] cannot.
        return guide->state == Sprites::STATE_CHASING && guide->target == nodes.at(name);
    }
    static int countImage(const std::string& image) {
        int n = 0;
        // The table may hold empty slots, hence the test of o before its image is read.
        for (const auto& o : Sprites::sprite) n += o && o->fileName == image;
        return n;
    }
    static bool talkStarted(const std::string& script) {
        for (const auto& o : Sprites::sprite) {
            auto talk = std::dynamic_pointer_cast<NPCTalk>(o);
            if (talk && (*talk->properties)["Script"] == script) return true;
        }
        return false;
    }
};

// The steps 0 to 17 of the script, each from the guide idling at it: what
// it waits for, and what it does once that happens.
TEST_F(TutorialScriptTest, EachStepWaitsForItsCueThenMovesOn) {
    // One cue of one step. arrange runs after begin and may change the fresh guide, player and
    // statics; next is the step expected afterwards, equal to step where nothing may move on;
    // check looks at the rest. The functions capture this, because the guide, player and nodes of
    // a row do not exist yet when the table is built.
    struct Row {
        const char* what;
        Int step;
        Float playerX;
        std::function<void()> arrange;
        Int next;
        std::function<void()> check;
    };
    auto nothing = [] {};
    const Row rows[] = {
        {"0: a dialogue starts", 0, 3000, [] { Conversation::inConversation = true; }, 1,
         [this] {
             EXPECT_TRUE(walkingTo("t0"));
             EXPECT_FALSE(guide->showInstruction);
         }},
        {"0: on the keyboard near the jump", 0, 2100, [] { Controls::NUM_CONTROLLERS = 0; }, 0,
         [this] {
             EXPECT_TRUE(guide->showInstruction);
             ASSERT_TRUE(guide->controlinstruction);
             // The row's 2100 is 100 px from the jump node at 2000. 2160 is exactly 160 px away,
             // already out of range, so the prompt goes.
             p->x = 2160;
             guide->update();
             EXPECT_FALSE(guide->showInstruction);
         }},
        {"0: with a pad near the jump: the pad's button", 0, 2100, [] { Controls::NUM_CONTROLLERS = 1; }, 0,
         [this] {
             ASSERT_TRUE(guide->controlinstruction);
             EXPECT_EQ(guide->controlinstruction->fileName, "A_DOWN");
         }},
        {"2: back down by the first step: the jump again", 2, 2000, [] { Controls::NUM_CONTROLLERS = 0; }, 2,
         [this] {
             EXPECT_TRUE(guide->showInstruction);
             ASSERT_TRUE(guide->controlinstruction);
             EXPECT_EQ(guide->controlinstruction->action, "A_DOWN");
         }},
        {"1: near while a dialogue runs", 1, 600, [] { Conversation::inConversation = true; }, 1, nothing},
        {"1: near", 1, 600, nothing, 2,
         [this] {
             EXPECT_TRUE(walkingTo("t1"));
             EXPECT_EQ(Quests::TUTORIAL_CALLBACK, 1);
         }},
        {"2: far", 2, 3000, nothing, 2, nothing},
        {"2: near", 2, 600, nothing, 3, [this] { EXPECT_TRUE(walkingTo("t2")); }},
        {"3: far but ahead, nearer the catch-up node", 3, 1480, [this] { guide->playerNode = nodes["t2"]; }, 4,
         [this] { EXPECT_TRUE(walkingTo("t3")); }},
        {"3: far and behind", 3, 900, [this] { guide->playerNode = nodes["t2"]; guide->x = 1100; }, 3, nothing},
        {"4: ahead, nearer t4", 4, 1690, [this] { guide->playerNode = nodes["t3"]; }, 5,
         [this] { EXPECT_TRUE(walkingTo("t4")); }},
        {"5: ahead, nearer t5", 5, 1890, [this] { guide->playerNode = nodes["t4"]; }, 6,
         [this] { EXPECT_TRUE(walkingTo("t5")); }},
        {"6: near", 6, 600, nothing, 7, [this] { EXPECT_TRUE(walkingTo("t6")); }},
        {"7: no dialogue: the sword prompt", 7, 1000, nothing, 7,
         [this] {
             EXPECT_TRUE(guide->showInstruction);
             EXPECT_TRUE(guide->controlinstruction);
         }},
        {"7: the sword not yet handed over: no sword prompt", 7, 1000, [this] { p->disableAttack = true; }, 7,
         [this] {
             EXPECT_FALSE(guide->showInstruction);
             EXPECT_FALSE(guide->controlinstruction);
             // The talk hands the sword over; once it is over the prompt shows.
             Conversation::inConversation = true;
             // The update during the talk clears disableAttack, and the one after it, with the
             // talk over, brings the prompt.
             guide->update();
             Conversation::inConversation = false;
             guide->update();
             EXPECT_TRUE(guide->showInstruction);
             ASSERT_TRUE(guide->controlinstruction);
             EXPECT_EQ(guide->controlinstruction->action, "A_LEFT");
         }},
        {"7: a dialogue frees the sword", 7, 1000,
         [this] {
             Conversation::inConversation = true;
             p->disableAttack = true;
         },
         7, [this] { EXPECT_FALSE(p->disableAttack); }},
        {"7: within 240 of t7", 7, 2270, nothing, 8,
         [this] {
             // 2270 is 230 px before t7 at 2500, inside the 240. The player's nearness to t7 is
             // the cue, but the walk it starts is to t8.
             EXPECT_TRUE(walkingTo("t8"));
             EXPECT_FALSE(guide->showInstruction);
         }},
        {"8: 80 short of t7", 8, 2420, nothing, 8, nothing},
        {"8: past 80 short of t7", 8, 2421, nothing, 9, nothing},
        {"9: the first talk done", 9, 2600,
         [this] {
             Quests::TUTORIAL0 = 1;
             auto blob = std::make_shared<PurpleBlob>();
             (*blob->properties)["visible[b]"] = "false";
             Sprites::add(blob, true, true, 2800, FLOOR_Y, 0);
             guide->blobLinkages = {blob};
         },
         10,
         [this] {
             ASSERT_EQ(guide->blobLinkages.size(), 1u);
             EXPECT_TRUE(guide->blobLinkages[0]->visible);
             EXPECT_EQ(guide->state, Sprites::STATE_COMBAT_MODE);
             // Both locks have the same value, which leaves the camera no room to move sideways.
             EXPECT_EQ(Map::screenLockedLeft, 4065);
             EXPECT_EQ(Map::screenLockedRight, 4065);
             EXPECT_TRUE(Map::cameraTargetsContains(nodes["combatcamera"].get()));
         }},
        {"10: the fight runs: a guide at rest takes it up again", 10, 2600,
         [this] { guide->blobLinkages = {std::make_shared<GameObject>()}; }, 10,
         [this] { EXPECT_EQ(guide->state, Sprites::STATE_COMBAT_MODE); }},
        {"10: the last blob gone while the guide rested", 10, 2600, [this] { guide->blobLinkages.clear(); }, 11,
         nothing},
        {"11: after the fight", 11, 2600, nothing, 12,
         [this] {
             EXPECT_TRUE(walkingTo("t9"));
             EXPECT_EQ(Map::screenLockedRight, 4220);
         }},
        {"12: right beside t9", 12, 3060, [this] { guide->target = nodes["t9"]; }, 13,
         [] { EXPECT_TRUE(talkStarted("tutorial5")); }},
        {"12: farther than 160 from t9", 12, 3170, [this] { guide->target = nodes["t9"]; }, 12,
         [] { EXPECT_FALSE(talkStarted("tutorial5")); }},
        {"12: between 80 and 160 of t9", 12, 3120, [this] { guide->target = nodes["t9"]; }, 13,
         [] { EXPECT_TRUE(talkStarted("tutorial5")); }},
        {"13: talking, the player faces the guide", 13, 300,
         [this] {
             Conversation::inConversation = true;
             p->facing = -1;
         },
         13, [this] { EXPECT_EQ(p->facing, 1); }},
        {"13: the potion talk done", 13, 3000,
         [this] {
             Quests::TUTORIAL0 = 2;
             p->disableBomb = true;
         },
         14,
         [this] {
             EXPECT_FALSE(p->disableBomb);
             EXPECT_TRUE(guide->showInstruction);
             EXPECT_TRUE(guide->controlinstruction);
             EXPECT_EQ(guide->healingParticles, 29) << "30, one spent the same frame";
             EXPECT_EQ(countImage("potionUse0001"), 1);
         }},
        {"14: healed, 150 frames on", 14, 3000,
         [this] {
             // Full health is the cue, but the step still lets 150 frames pass, which the 300 of
             // run leave room for.
             p->hp = p->playerProfile->totalHp;
             Map::cameraTargets.push_back(nodes["combatcamera"]);
         },
         15,
         [this] {
             EXPECT_TRUE(walkingTo("t10"));
             EXPECT_TRUE(p->disableAttack);
             EXPECT_EQ(Map::screenLockedRight, 4800);
             EXPECT_FALSE(Map::cameraTargetsContains(nodes["combatcamera"].get()));
         }},
        {"14: not healed", 14, 3000, [this] { p->hp = p->playerProfile->totalHp - 1; }, 14, nothing},
        {"15: near with the bag locked: its talk, and the lesson follows", 15, 600,
         [this] {
             // The row's 600 is 100 px from the guide, near enough for the step. Both flags are
             // set to show that it clears them along with starting its talk.
             p->disableInventory = true;
             p->disableBomb = true;
         },
         16,
         [this] {
             EXPECT_TRUE(talkStarted("tutorial6"));
             EXPECT_FALSE(p->disableInventory);
             EXPECT_FALSE(p->disableBomb);
         }},
        {"15: the bag talk runs", 15, 3000, [] { Conversation::inConversation = true; }, 16, nothing},
        {"16: six blocks, the bomb not chosen", 16, 3000,
         [this] {
             p->inventory = std::make_shared<Inventory>(p->playerProfile);
             p->inventory->setCategory(Inventory::INVENTORY_CATEGORY_POTION);
             for (int i = 0; i < 6; ++i) guide->blockLinkages.push_back(addTarget(3400 + 40 * i, FLOOR_Y, 3));
         },
         16,
         [this] {
             ASSERT_TRUE(guide->controlinstruction);
             EXPECT_TRUE(guide->controlinstruction->hold) << "hold the item button";
         }},
        {"16: one block broken", 16, 3000,
         [this] {
             // Five blocks are linked where the row before had six, which is how the step sees
             // that one has been broken.
             for (int i = 0; i < 5; ++i) guide->blockLinkages.push_back(addTarget(3400 + 40 * i, FLOOR_Y, 3));
             p->disableAttack = true;
         },
         17,
         [this] {
             // Breaking one block brings down the rest as well.
             for (const auto& block : guide->blockLinkages) EXPECT_EQ(block->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
             EXPECT_FALSE(p->disableAttack);
             EXPECT_TRUE(walkingTo("t11"));
             EXPECT_EQ(Map::screenLockedLeft, 4795);
         }},
        {"17: talking about the cake", 17, 300, [] { Conversation::inConversation = true; }, 17,
         [this] {
             EXPECT_EQ(Map::screenLockedRight, 4450);
             EXPECT_EQ(p->facing, 1);
         }},
        {"17: the cake talk done", 17, 3000,
         [this] {
             Quests::TUTORIAL0 = 3;
             auto door = std::make_shared<Recorder>();
             Sprites::add(door, true, false, 3800, FLOOR_Y, 0);
             // The recorder takes the place of a door, to show that the end of the talk fires the
             // links of closedoors exactly once.
             nodes["closedoors"]->linkages = {door};
         },
         18,
         [this] {
             EXPECT_TRUE(Map::cameraTargetsContains(PathFinder::getNodeByName("mrb1").get()));
             auto door = std::dynamic_pointer_cast<Recorder>(nodes["closedoors"]->linkages.front());
             EXPECT_EQ(door->triggers, 1);
             // Step 18 counts with the same timer, so it has to start from 0.
             EXPECT_EQ(guide->timer, 0);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // begin has to come before arrange, because it makes a new guide and player and resets
        // statics that arrange writes.
        begin(row.step, row.playerX);
        row.arrange();
        // A row that expects to stay gets 60 updates to prove it. The others get up to 300, enough
        // for step 14 with its 150 frames.
        run(row.next == row.step ? 60 : 300);
        EXPECT_EQ(guide->tutorialPosition, row.next);
        row.check();
    }
}

// A gate (a door the level links to a node) opens as the guide sets off for
// that node, so a player held at it goes on beside him and never ahead of
// the lesson; while the step still waits for the player the gate stays shut.
TEST_F(TutorialScriptTest, AGateOpensAsTheGuideSetsOffForTheNodeLinkedToIt) {
    const struct {
        const char* what;
        Int step;
        Float playerX;
        std::function<void()> arrange;
        const char* node;
        bool opens;
    } cases[] = {
        {"2: the player waits far off", 2, 3000, [] {}, "t2", false},
        {"2: the player waits at the gate", 2, 600, [] {}, "t2", true},
        {"11: after the fight", 11, 2600, [] {}, "t9", true},
        {"14: healed", 14, 3000, [this] { p->hp = p->playerProfile->totalHp; }, "t10", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        begin(c.step, c.playerX);
        auto gate = std::make_shared<Door>();
        Sprites::add(gate, true, true, nodes[c.node]->x - 120, FLOOR_Y, 0);
        ASSERT_EQ(gate->state, Sprites::STATE_ON) << "shut";
        nodes[c.node]->linkages = {gate};
        c.arrange();
        run(c.opens ? 300 : 60);
        EXPECT_EQ(walkingTo(c.node), c.opens);
        EXPECT_EQ(gate->state, c.opens ? Sprites::STATE_OFF : Sprites::STATE_ON);
        // The state alone would not let anyone through: the cell the gate fills has to be free as
        // well.
        EXPECT_EQ(Map::solid(Map::xToColumn(gate->x), Map::yToRow(gate->y)), !c.opens);
    }
}

// At the cake the prompt asks for the bomb while the cake waits for one,
// shows nothing while it bursts, then asks the player to walk up to the
// giraffe waiting in it (nothing else tells a player who threw from afar),
// and goes once the giraffe is taken.
TEST_F(TutorialScriptTest, AtTheCakeThePromptAsksForTheBombThenForTheWalkToTheGiraffe) {
    begin(18, 3000);
    // With the giraffe disabled the timer of step 18 is kept at 0, so the 360 updates below cannot
    // bring it to 90 and move the step on.
    p->disableGiraffe = true;
    auto cake = std::make_shared<Tutorialcake>();
    Sprites::add(cake, true, true, 3300, FLOOR_Y, 0);
    const struct {
        Int cakeState;
        const char* prompt;  // nullptr: none
    } phases[] = {{Sprites::STATE_IDLE, "A_UP"},
                  {30, nullptr},
                  {Sprites::STATE_ACTIVE, "arrows"},
                  {Sprites::STATE_ON, nullptr}};
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.cakeState);
        cake->state = phase.cakeState;
        // The prompt shrinks away by its own updates once it is let go.
        for (int i = 0; i < 90; ++i) {
            // The guide's update does not shrink the prompt, so the test updates it by hand.
            // Ninety rounds give the old one time to go and the next one time to appear before the
            // phase is checked.
            if (auto prompt = guide->controlinstruction) prompt->update();
            guide->update();
        }
        if (phase.prompt) {
            ASSERT_TRUE(guide->controlinstruction);
            EXPECT_EQ(guide->controlinstruction->action, phase.prompt);
            EXPECT_TRUE(guide->showInstruction);
        } else {
            EXPECT_FALSE(guide->showInstruction);
        }
    }
    EXPECT_EQ(guide->tutorialPosition, 18);
}

}  // namespace
