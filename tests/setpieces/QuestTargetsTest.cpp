/*
 * Checks quest pieces that read a condition from their properties and write a consequence to a
 * quest value. The first tests cover those two steps alone, on plain objects. The rescue tests
 * then take a creature from idle through a pause into following, where the consequence, the banner
 * and the shared slot Player::hasFollower come together. The assassination tests link a controller
 * to an enemy, let its marker ride along and expect the consequence once the enemy is cleared.
 * Properties and linkages have to be in place before the piece first acts on them.
 */
#include <memory>
#include <string>
#include <vector>

#include "QuestTestSupport.h"
#include "setpieces/QuestAssassinate.h"
#include "setpieces/QuestCondition.h"
#include "setpieces/QuestPirateLady.h"
#include "setpieces/QuestRescue.h"
#include "world/LevelStatics.h"

namespace {

// Holds the property and rescue helpers. The assassination fixture derives from it to set its
// controllers up the same way.
class QuestTargetsTest : public QuestPieceTest {
protected:
    // All four properties are written each time, so a part the caller leaves out is an empty
    // string and not a missing entry.
    static void setProperties(GameObject& object, const std::string& conditionVariable,
                              const std::string& conditionValue, const std::string& consequenceVariable = "",
                              const std::string& consequenceValue = "") {
        (*object.properties)[QuestCondition::CONDITION_VARIABLE] = conditionVariable;
        (*object.properties)[QuestCondition::CONDITION_VALUE] = conditionValue;
        (*object.properties)[QuestCondition::CONSEQUENCE_VARIABLE] = consequenceVariable;
        (*object.properties)[QuestCondition::CONSEQUENCE_VALUE] = consequenceValue;
    }

    // A rescue creature placed on the floor at x, with its properties.
    std::shared_ptr<QuestRescue> rescueAt(Float x, const std::string& consequenceVariable = "",
                                          const std::string& consequenceValue = "") {
        // The order matters: the properties are filled in and the creature is put on the floor
        // before start() runs, as its presence is decided there.
        auto rescue = std::make_shared<QuestRescue>();
        setProperties(*rescue, "", "", consequenceVariable, consequenceValue);
        Sprites::add(rescue, true, false, x, FLOOR, 1);
        rescue->start();
        return rescue;
    }

    // Updates until the creature leaves its pause; the number of updates.
    static int pauseFrames(const std::shared_ptr<QuestRescue>& rescue) {
        int n = 0;
        // The update that leaves the pause is counted as well. A creature that is not in its pause
        // gives 0, and the limit of 100 ends the loop if the pause never does.
        while (rescue->state == Sprites::STATE_ANTICIPATION && n < 100) {
            rescue->update();
            ++n;
        }
        return n;
    }
};

// The condition over "Condition Variable" and "Condition Value", and the
// consequence written from the other two properties.
TEST_F(QuestTargetsTest, ConditionAndConsequenceTable) {
    setQuest("QUEST_PIRATE_BEARD", 2);
    struct Condition {
        const char* variable;
        const char* value;
        bool holds;
    };
    // Spaces around a number are ignored, but the whole text has to be a number, so "2x" fails. An
    // unknown variable behaves like an empty one: it holds with an empty value and fails with "2".
    for (const auto& c : std::vector<Condition>{{"", "", true},
                                                {"QUEST_PIRATE_BEARD", "2", true},
                                                {"QUEST_PIRATE_BEARD", " 2 ", true},
                                                {"QUEST_PIRATE_BEARD", "3", false},
                                                {"QUEST_PIRATE_BEARD", "", false},
                                                {"QUEST_PIRATE_BEARD", "2x", false},
                                                {"QUEST_PIRATE_BEARD", "two", false},
                                                {"", "2", false},
                                                {"NO_SUCH_QUEST", "", true},
                                                {"NO_SUCH_QUEST", "2", false},
                                                {"CURRENT_SAVE", "0", false}}) {
        GameObject object;
        setProperties(object, c.variable, c.value);
        EXPECT_EQ(QuestCondition::holds(object), c.holds) << c.variable << " = '" << c.value << "'";
    }
    struct Consequence {
        const char* variable;
        const char* value;
        Int written;
    };
    // Text that is not a number, or no text, writes 0. An unknown or empty variable writes
    // nothing, which shows as the 2 set before each row.
    for (const auto& c : std::vector<Consequence>{{"QUEST_PIRATE_BEARD", "5", 5},
                                                  {"QUEST_PIRATE_BEARD", "-1", -1},
                                                  {"QUEST_PIRATE_BEARD", "abc", 0},
                                                  {"QUEST_PIRATE_BEARD", "", 0},
                                                  {"NO_SUCH_QUEST", "7", 2},
                                                  {"", "7", 2}}) {
        // Set again for each row, because the row before may have changed it. No valid row writes
        // 2, so finding 2 means the value was left alone.
        setQuest("QUEST_PIRATE_BEARD", 2);
        GameObject object;
        setProperties(object, "", "", c.variable, c.value);
        QuestCondition::writeConsequence(object);
        EXPECT_EQ(quest("QUEST_PIRATE_BEARD"), c.written) << c.variable << " := '" << c.value << "'";
    }
}

// Dropped from a height, the creature can be taken only from its 20th
// frame on the ground; 46 frames after the pickup the consequence, the
// banner and the follower slot come together.
TEST_F(QuestTargetsTest, RescueWaitsTwentyGroundFramesThenPausesFortySixFrames) {
    setQuest("QUEST_PIRATE_BEARD", 0);
    auto rescue = std::make_shared<QuestRescue>();
    setProperties(*rescue, "", "", "QUEST_PIRATE_BEARD", "4");
    // Starting 200 px above the floor makes the creature fall first, which is what brings the wait
    // on the ground into play.
    Sprites::add(rescue, true, false, 400, FLOOR - 200, 1);
    rescue->start();
    auto p = standing(400);
    int airborne = 0;
    while (!Sprites::onGround(rescue.get()) && airborne < 100) {
        rescue->update();
        ++airborne;
    }
    ASSERT_LT(airborne, 100);
    // The wait is still complete on landing, so frames spent in the air do not shorten it.
    EXPECT_EQ(rescue->pickupWait, QuestRescue::PICKUP_WAIT);
    // The player stands in reach the whole time, so only the wait holds the pickup back: 19
    // updates change nothing and the next one, the 20th, takes the creature.
    for (int i = 0; i < 19; ++i) rescue->update();
    EXPECT_EQ(rescue->state, Sprites::STATE_IDLE) << "19 frames on the ground";
    rescue->update();
    ASSERT_EQ(rescue->state, Sprites::STATE_ANTICIPATION);
    EXPECT_EQ(rescue->target, p);
    // Unlike the picked-up items, the creature writes its quest value at the end of the pause and
    // not at the pickup.
    EXPECT_EQ(quest("QUEST_PIRATE_BEARD"), 0);

    EXPECT_EQ(pauseFrames(rescue), 46);
    EXPECT_EQ(rescue->state, Sprites::STATE_ACTIVE);
    EXPECT_EQ(quest("QUEST_PIRATE_BEARD"), 4);
    EXPECT_TRUE(bannerShown());
    EXPECT_EQ(Player::hasFollower, rescue);

    // It flies after the player, 150 px above, on wings.
    p->x = 800;
    // 300 updates give it time to catch up. It settles 5 px behind the player, at 795 if the
    // player faces right and at 805 if it faces left.
    for (int i = 0; i < 300; ++i) rescue->update();
    EXPECT_NEAR(rescue->x, 800 - 5 * p->facing, 3);
    EXPECT_NEAR(rescue->y, p->y - 150, 6);
    pack->addImage("HotDogCannonWings0001", 40, 70, 40);
    rescue->IMAGE_WINGS = 40;
    // Earlier draws are dropped, so the front entry is the first thing this one draw() puts down.
    pack->draws.clear();
    rescue->draw();
    ASSERT_FALSE(pack->draws.empty());
    EXPECT_GE(pack->draws.front().index, 40) << "the wings first, behind the body";
    EXPECT_LE(pack->draws.front().index, 42);
}

TEST_F(QuestTargetsTest, RescueIsRefusedWhileAnotherCreatureFollowsOrToAnAirbornePlayer) {
    auto rescue = rescueAt(400);
    auto p = standing(400);
    // The type of the holder counts here: another rescued creature blocks the rescue, while an
    // escort companion in the same slot does not.
    Player::hasFollower = std::make_shared<QuestRescue>();
    for (int i = 0; i < 5; ++i) rescue->update();
    EXPECT_EQ(rescue->state, Sprites::STATE_IDLE) << "another rescued creature holds the slot";
    Player::hasFollower = nullptr;
    p->grounded = 0;
    rescue->update();
    EXPECT_EQ(rescue->state, Sprites::STATE_IDLE) << "the player is in the air";
    p->grounded = 5;
    // One update is enough, because a creature that starts on the floor skips the 20 frames a
    // dropped one waits.
    rescue->update();
    EXPECT_EQ(rescue->state, Sprites::STATE_ANTICIPATION) << "a creature that starts grounded is taken at once";
}

// The pirate lady follows the players from the port to her rum; the parrot
// they rescue on the way joins her and takes the follower slot.
TEST_F(QuestTargetsTest, AnEscortCompanionDoesNotStopARescue) {
    setQuest("QUEST_PIRATE_BEARD", 1);
    auto rescue = rescueAt(400, "QUEST_PIRATE_BEARD", "2");
    auto p = standing(400);
    auto lady = std::make_shared<QuestPirateLady>(p);
    Sprites::add(lady, true, true, 400, FLOOR - 80, 1);
    // The slot is taken before the rescue begins, so the pickup has to look at who holds it and
    // not just whether it is empty.
    Player::hasFollower = lady;
    rescue->update();
    ASSERT_EQ(rescue->state, Sprites::STATE_ANTICIPATION);
    pauseFrames(rescue);
    // The slot passes to the parrot only when the pause is over. The lady loses it but is not
    // cleared.
    EXPECT_EQ(Player::hasFollower, rescue);
    EXPECT_EQ(quest("QUEST_PIRATE_BEARD"), 2);
    EXPECT_TRUE(bannerShown());
    EXPECT_NE(lady->state, Sprites::STATE_ABOUT_TO_BE_CLEARED) << "the lady still follows";
}

TEST_F(QuestTargetsTest, InTownsTheCreatureRestsLargerAndFollowsHigher) {
    // Set before the creature is placed, as its scale already differs right after start().
    Map::inTown = 1;
    auto rescue = rescueAt(400);
    EXPECT_DOUBLE_EQ(rescue->targetScale, 1.4);
    auto p = standing(400);
    p->z = 300;
    // Target and state are set by hand to skip the pickup, so the test starts at the pop and the
    // pause.
    rescue->target = p;
    rescue->changeState(Sprites::STATE_ANTICIPATION);
    EXPECT_DOUBLE_EQ(rescue->yScale, 1.6) << "the pop after the pickup";
    pauseFrames(rescue);
    for (int i = 0; i < 300; ++i) rescue->update();
    // In a town it hovers 210 px above the player instead of 150, and its depth settles about 1
    // below the player's 300.
    EXPECT_NEAR(rescue->y, p->y - 210, 6);
    EXPECT_NEAR(rescue->z, 299, 1);
    EXPECT_NEAR(rescue->xScale, 1.4, 0.05);
}

// The follower slot is freed when the creature holding it is cleared: a
// creature rescued in one level does not block the next level's rescue.
TEST_F(QuestTargetsTest, HasFollowerIsFreedWhenItsLevelEnds) {
    auto first = rescueAt(400);
    auto p = standing(400);
    first->update();
    pauseFrames(first);
    ASSERT_EQ(Player::hasFollower, first);
    auto stillHeld = first;  // a reference kept elsewhere does not keep the slot
    // Two references to the creature are still alive here, so the slot has to be released by the
    // clearing itself and not by the object's destruction.
    Sprites::clear(first->index);
    EXPECT_EQ(Player::hasFollower, nullptr) << "cleared from the table, it leaves the slot";
    // Put back by hand so that clearing the whole game is tested on a filled slot too.
    Player::hasFollower = first;

    Game::clearAll();
    EXPECT_EQ(Player::hasFollower, nullptr);
    Sprites::start();
    // The new level needs ground of its own: row 10 is filled across all 40 columns, so that the
    // second creature and player stand and the pickup can happen at once.
    Map::init(40, 20);
    for (Int c = 0; c < 40; ++c) setTile(c, 10, 1);
    auto second = rescueAt(400);
    auto p2 = standing(400);
    second->update();
    EXPECT_EQ(second->state, Sprites::STATE_ANTICIPATION);
    pauseFrames(second);
    EXPECT_EQ(Player::hasFollower, second);
}

// Adds a controller linked to an enemy. The two variables it is tested with differ in whether the
// end of the hunt shows a banner.
class QuestAssassinateTest : public QuestTargetsTest {
protected:
    std::shared_ptr<QuestAssassinate> controllerFor(const std::shared_ptr<GameObject>& target,
                                                   const std::string& consequenceVariable,
                                                   const std::string& consequenceValue) {
        auto controller = std::make_shared<QuestAssassinate>();
        setProperties(*controller, "", "", consequenceVariable, consequenceValue);
        // A null target leaves the linkages empty, which is the case the last test needs.
        if (target) controller->linkages.push_back(target);
        // The position given here does not matter for a linked controller, since its updates move
        // it to the target.
        Sprites::add(controller, true, true, 0, 0, 0);
        return controller;
    }
};

TEST_F(QuestAssassinateTest, TheMarkerRidesItsTargetUntilItIsRemoved) {
    for (const char* variable : {"QUEST_CRABLANTIS_ASSASSINATE", "QUEST_WASTELAND_ASSASSINATE"}) {
        setQuest(variable, 1);
        auto enemy = addTarget(600, 700);
        auto controller = controllerFor(enemy, variable, "2");
        EXPECT_FALSE(controller->visible);
        EXPECT_EQ(QuestAssassinate::getInstance(), controller);
        // The first update takes the target on: the marker appears and the enemy begins to reflect
        // bombs.
        controller->update();
        EXPECT_TRUE(controller->visible);
        EXPECT_TRUE(enemy->reflectBombs);
        enemy->x = 650;
        controller->update();
        EXPECT_DOUBLE_EQ(controller->x, 650);
        // The marker sits 50 px above the enemy's top edge. For an enemy at y 700 that is 650 less
        // its height.
        EXPECT_DOUBLE_EQ(controller->y, enemy->y - enemy->height - 50);
        EXPECT_EQ(quest(variable), 1);

        enemy->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        Sprites::clear(enemy->index);  // the table clears it: the controller's reference stays readable
        controller->update();
        EXPECT_EQ(quest(variable), 2) << variable;
        EXPECT_FALSE(controller->visible);
        // Both quests move on to 2, but the wasteland one does so without a banner.
        EXPECT_EQ(bannerShown(), std::string(variable) != "QUEST_WASTELAND_ASSASSINATE") << variable;
        controller->update();
        EXPECT_EQ(quest(variable), 2);
    }
}

TEST_F(QuestAssassinateTest, ANewSkeletonAndSkinOrNoLinkageAtAll) {
    auto enemy = addTarget(600, 700);
    auto controller = controllerFor(enemy, "", "");
    (*controller->properties)[QuestAssassinate::RIG] = "farmerjoe";
    (*controller->properties)[QuestAssassinate::SKIN] = "farmer";
    // The skeleton and skin named in the properties are put on the enemy, not on the controller,
    // and one update is enough for it.
    controller->update();
    ASSERT_TRUE(enemy->rig);
    EXPECT_EQ(enemy->rig->currentAnimation(), "animation");

    auto lonely = controllerFor(nullptr, "", "");
    lonely->update();
    EXPECT_FALSE(lonely->visible) << "no linkage counts as a failed condition";
    // Without a linked target the controller also stops activating and leaves a trace, so the
    // level's mistake can be found.
    EXPECT_FALSE(lonely->activating);
    EXPECT_TRUE(traced("no linked target"));
}

}  // namespace
