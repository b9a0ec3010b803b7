/*
 * Checks the quest items a player picks up, from the moment a piece decides whether to exist to
 * the quest value it leaves behind. The tests follow one path: quest values are set, a piece is
 * placed and keeps or removes itself, an update beside a player starts the hold, and further
 * updates run the hold out. Quest values, the level numbers and the sprite table are shared state,
 * so values have to be written before a piece is placed, and several tests empty the table
 * halfway. Chest loot is checked against the same counters, because a map's spot and its chest
 * must not both count.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QuestTestSupport.h"
#include "items/Chest.h"
#include "items/Loot.h"
#include "quests/NPCTalk.h"
#include "setpieces/QuestLoot.h"
#include "setpieces/QuestRescue.h"
#include "setpieces/Quest_ingredients.h"
#include "setpieces/Questbikini.h"
#include "setpieces/Questfireworks.h"
#include "setpieces/Questgrog.h"
#include "setpieces/Questmainframe.h"
#include "setpieces/Questoozecap.h"
#include "setpieces/Questpig.h"
#include "setpieces/Queststamp.h"
#include "world/Utils.h"

namespace {

// Adds the stamp and hold helpers to the shared quest fixture. Both work on objects already
// placed, so a test can still move a piece or change a quest value between two updates.
class QuestItemTest : public QuestPieceTest {
protected:
    // A stamp wanted by its quest, placed 300 px above the floor at x.
    std::shared_ptr<Queststamp> stampAt(Float x) {
        // The value has to be 2 before the stamp is placed: it looks at the quest when it starts,
        // and at 3 it would remove itself.
        setQuest("QUEST_TREEVALE_OLDMAN", 2);
        return placeAt(std::make_shared<Queststamp>(), x, 500);
    }

    // Runs the item's update until it leaves its hold (or n frames pass);
    // the number of updates it took.
    static int holdFrames(const std::shared_ptr<GameObject>& item, int n = 200) {
        int frames = 0;
        // The update that ends the hold is counted too, which is why callers expect 105 and not
        // 104. An item that was never picked up gives 0, and the limit n stops a hold that does
        // not end from hanging the test.
        while (item->state == Sprites::STATE_ACTIVE && frames < n) {
            item->update();
            ++frames;
        }
        return frames;
    }
};

// Each piece that decides its presence by quest values at start, with a
// value that keeps it and one that removes it.
TEST_F(QuestItemTest, PresenceFollowsTheQuestValuesAtStart) {
    // A row holds a factory instead of an object, so the piece is built only after the row's quest
    // values are written.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<GameObject>()> make;
        std::vector<std::pair<const char*, Int>> values;
        bool present;
    };
    const std::vector<Case> cases = {
        {"stamp at 2", [] { return std::make_shared<Queststamp>(); }, {{"QUEST_TREEVALE_OLDMAN", 2}}, true},
        {"stamp at 3", [] { return std::make_shared<Queststamp>(); }, {{"QUEST_TREEVALE_OLDMAN", 3}}, false},
        {"capacitor at 1", [] { return std::make_shared<Questoozecap>(); }, {{"QUEST_WASTELAND_MRB", 1}}, true},
        {"capacitor at 2", [] { return std::make_shared<Questoozecap>(); }, {{"QUEST_WASTELAND_MRB", 2}}, false},
        {"bikini at 1", [] { return std::make_shared<Questbikini>(); }, {{"QUEST_PIRATE_WHALE", 1}}, true},
        {"bikini at 0", [] { return std::make_shared<Questbikini>(); }, {{"QUEST_PIRATE_WHALE", 0}}, false},
        {"plan short of target",
         [] { return std::make_shared<Questmainframe>(); },
         {{"QUEST_WASTELAND_COLLECT", 1}, {"QUEST_WASTELAND_COLLECT_CURRENT", 1}, {"QUEST_WASTELAND_COLLECT_TARGET", 3}},
         true},
        {"plan at target",
         [] { return std::make_shared<Questmainframe>(); },
         {{"QUEST_WASTELAND_COLLECT", 1}, {"QUEST_WASTELAND_COLLECT_CURRENT", 3}, {"QUEST_WASTELAND_COLLECT_TARGET", 3}},
         false},
        {"plan before the quest",
         [] { return std::make_shared<Questmainframe>(); },
         {{"QUEST_WASTELAND_COLLECT", 0}, {"QUEST_WASTELAND_COLLECT_CURRENT", 0}, {"QUEST_WASTELAND_COLLECT_TARGET", 3}},
         false},
        {"ingredient short of target",
         [] { return std::make_shared<Quest_ingredients>(); },
         {{"QUEST_CRABLANTIS_COLLECT", 2}, {"QUEST_CRABLANTIS_COLLECT_CURRENT", 0}, {"QUEST_CRABLANTIS_COLLECT_TARGET", 2}},
         true},
        {"ingredient at target",
         [] { return std::make_shared<Quest_ingredients>(); },
         {{"QUEST_CRABLANTIS_COLLECT", 2}, {"QUEST_CRABLANTIS_COLLECT_CURRENT", 2}, {"QUEST_CRABLANTIS_COLLECT_TARGET", 2}},
         false},
        {"grog at 1", [] { return std::make_shared<Questgrog>(); }, {{"QUEST_PIRATE_LADY", 1}}, true},
        {"grog at 2", [] { return std::make_shared<Questgrog>(); }, {{"QUEST_PIRATE_LADY", 2}}, false},
        {"pig at 1", [] { return std::make_shared<Questpig>(); }, {{"QUEST_TREEVALE_FARMER", 1}}, true},
        {"pig at 2", [] { return std::make_shared<Questpig>(); }, {{"QUEST_TREEVALE_FARMER", 2}}, false},
        {"rescue, all properties empty", [] { return std::make_shared<QuestRescue>(); }, {}, true},
    };
    for (const auto& c : cases) {
        // Values stay set from one row to the next, so a row names each quest value its outcome
        // depends on. The plan rows, for example, write the quest, the count and the target each
        // time.
        for (const auto& [name, value] : c.values) setQuest(name, value);
        auto object = placeAt(c.make(), 400, 500);
        EXPECT_EQ(object->state != Sprites::STATE_ABOUT_TO_BE_CLEARED, c.present) << c.what;
        // Empties and restarts the table so that no row runs beside the piece of the row before.
        Sprites::clearAll();
        Sprites::start();
    }
}

TEST_F(QuestItemTest, FloatsAbove82AndBobsWithoutFalling) {
    auto stamp = stampAt(400);
    // Placed at 500, the stamp is lifted to 418, and the bobbing below is measured around that
    // height.
    EXPECT_DOUBLE_EQ(stamp->y, 500 - 82);
    EXPECT_EQ(stamp->state, Sprites::STATE_IDLE);
    Float low = stamp->y, high = stamp->y;
    for (int i = 0; i < 200; ++i) {
        stamp->update();
        low = std::min(low, stamp->y);
        high = std::max(high, stamp->y);
        EXPECT_LE(std::abs(stamp->rotation), Utils::DEGREES_15 + 1e-9);
    }
    // Over 200 updates y has to stay between 407 and 429. The spread of more than 5 px is asked
    // for as well, since a stamp that stood still would pass both limits.
    EXPECT_GT(low, 500 - 82 - 11);
    EXPECT_LT(high, 500 - 82 + 11);
    EXPECT_GT(high - low, 5) << "it bobs";
}

// Only a grounded player that can be hit takes it; the first in the list
// wins; the hold lasts 104 frames and ends on the 105th.
TEST_F(QuestItemTest, AGroundedHittablePlayerHoldsItUpFor105Frames) {
    auto stamp = stampAt(400);
    stamp->y = FLOOR - 60;  // within a standing player's reach
    // Both players stand at the same x, so reach does not decide between them. Each is first ruled
    // out for a different reason, then both become eligible in the same frame and the one added
    // first has to win.
    auto first = standing(400);
    auto second = standing(400);
    first->grounded = 0;
    second->canBeHit = false;
    stamp->update();
    EXPECT_EQ(stamp->state, Sprites::STATE_IDLE) << "one in the air, one that cannot be hit";
    second->canBeHit = true;
    first->grounded = 5;
    stamp->update();
    ASSERT_EQ(stamp->state, Sprites::STATE_ACTIVE);
    EXPECT_EQ(stamp->player, first);
    EXPECT_EQ(first->state, Sprites::STATE_ITEM_GET);
    EXPECT_EQ(quest("QUEST_TREEVALE_OLDMAN"), 3) << "written at the pickup";

    // The pickup update is not part of the count. 95 updates at full size and 9 shrinking ones
    // make 104, and the single update after them is the 105th, which clears the stamp.
    for (int i = 0; i < 95; ++i) stamp->update();
    EXPECT_DOUBLE_EQ(stamp->yScale, stamp->xScale);
    EXPECT_NEAR(stamp->xScale, 1, 0.05) << "no shrinking before the last 9 frames";
    for (int i = 0; i < 9; ++i) stamp->update();
    EXPECT_EQ(stamp->state, Sprites::STATE_ACTIVE) << "104 frames held";
    EXPECT_NEAR(stamp->yScale, stamp->xScale, 1e-9);
    EXPECT_LT(stamp->yScale, 0.65);
    stamp->update();
    EXPECT_EQ(stamp->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(Game::sleep, 2);
    EXPECT_FALSE(bannerShown()) << "the stamp shows no banner";
}

TEST_F(QuestItemTest, BikiniShowsTheBannerWhenTheHoldEnds) {
    setQuest("QUEST_PIRATE_WHALE", 1);
    // With the 82 px lift seen on the stamp, FLOOR + 22 comes to FLOOR - 60, the height at which a
    // standing player reaches the item.
    auto bikini = placeAt(std::make_shared<Questbikini>(), 400, FLOOR + 22);
    standing(400);
    bikini->update();
    ASSERT_EQ(bikini->state, Sprites::STATE_ACTIVE);
    // The quest value changes at the pickup, but the banner waits for the end of the hold, so the
    // two are checked on either side of it.
    EXPECT_EQ(quest("QUEST_PIRATE_WHALE"), 2);
    EXPECT_FALSE(bannerShown());
    EXPECT_EQ(holdFrames(bikini), 105);
    EXPECT_TRUE(bannerShown());
}

// Two plans short of three: the first adds one, the second completes the
// quest with the banner.
TEST_F(QuestItemTest, CollectItemsCountAndTheLastCompletes) {
    setQuest("QUEST_WASTELAND_COLLECT", 1);
    setQuest("QUEST_WASTELAND_COLLECT_CURRENT", 1);
    setQuest("QUEST_WASTELAND_COLLECT_TARGET", 3);
    auto a = placeAt(std::make_shared<Questmainframe>(), 300, FLOOR + 22);
    auto b = placeAt(std::make_shared<Questmainframe>(), 900, FLOOR + 22);
    // Both plans are in the table, and getInstance gives the one placed last.
    EXPECT_EQ(Questmainframe::getInstance(), b);
    auto p = standing(300);
    // This update is the pickup; the 105 frames counted next start after it.
    a->update();
    EXPECT_EQ(holdFrames(a), 105);
    EXPECT_EQ(quest("QUEST_WASTELAND_COLLECT_CURRENT"), 2);
    EXPECT_EQ(quest("QUEST_WASTELAND_COLLECT"), 1);
    EXPECT_FALSE(bannerShown());

    // The first hold left the player in the item pose. It has to be idle and able to be hit again,
    // or the second plan would refuse it.
    p->changeState(Sprites::STATE_IDLE);
    p->canBeHit = true;
    p->x = 900;
    b->update();
    EXPECT_EQ(holdFrames(b), 105);
    EXPECT_EQ(quest("QUEST_WASTELAND_COLLECT_CURRENT"), 3);
    EXPECT_EQ(quest("QUEST_WASTELAND_COLLECT"), 2);
    EXPECT_TRUE(bannerShown());
}

// The ingredient shows the one of the count; the last one starts the cook's
// conversation at the main player instead of a banner.
TEST_F(QuestItemTest, IngredientsPickTheirImageAndEndInAConversation) {
    // The images are registered before any ingredient is placed, under indexes the table below can
    // tell apart: 11 for a count of 0, 12 for 1 and 10 for 5.
    pack->addImage("mainframeplans", 10, 36, 56);
    pack->addImage("brocolli", 11, 56, 60);
    pack->addImage("carrot", 12, 36, 70);
    setQuest("QUEST_CRABLANTIS_COLLECT", 1);
    // A target of 6 leaves even the count of 5 one short, so no row has its list complete.
    setQuest("QUEST_CRABLANTIS_COLLECT_TARGET", 6);
    for (const auto& [count, image] : std::vector<std::pair<Int, Int>>{{0, 11}, {1, 12}, {5, 10}}) {
        setQuest("QUEST_CRABLANTIS_COLLECT_CURRENT", count);
        EXPECT_EQ(placeAt(std::make_shared<Quest_ingredients>(), 300, 500)->image, image) << count;
    }
    Sprites::clearAll();
    Sprites::start();

    // One of two is already counted, so this single pickup is the one that completes the quest.
    setQuest("QUEST_CRABLANTIS_COLLECT_CURRENT", 1);
    setQuest("QUEST_CRABLANTIS_COLLECT_TARGET", 2);
    auto item = placeAt(std::make_shared<Quest_ingredients>(), 300, FLOOR + 22);
    auto p = standing(300);
    // The conversation is placed at the main player, so the table's player has to be set before
    // the hold ends.
    Sprites::player = p;
    item->update();
    EXPECT_EQ(holdFrames(item), 105);
    EXPECT_EQ(quest("QUEST_CRABLANTIS_COLLECT"), 2);
    EXPECT_FALSE(bannerShown());
    std::shared_ptr<NPCTalk> talk;
    // The item creates the talk itself and hands out no reference, so it is looked up in the table
    // by its type.
    for (const auto& o : Sprites::sprite)
        if (auto t = std::dynamic_pointer_cast<NPCTalk>(o)) talk = t;
    ASSERT_TRUE(talk);
    EXPECT_EQ((*talk->properties)["Script"], "crablantis/collect_ingredients2");
    EXPECT_NEAR(talk->x, p->x, 1);
    // Parsing by hand shows that the script name leads to a script that can be read, not just that
    // the property holds the right text.
    talk->parseXML();
    EXPECT_TRUE(talk->script) << "the cook's script is read and its lines chosen";
}

// Each reef map counts one ingredient, whatever the deaths, restarts and
// second visits: map N gives the Nth (its spot or, before it, its chest), the
// last map gives while the list is short.
TEST_F(QuestItemTest, EachReefMapCountsItsIngredientOnce) {
    // These are static values that outlast the test, so they are kept here and written back at its
    // end.
    const Int area = Game::currentArea, set = Game::currentLevelSet, level = Game::currentLevel;
    Game::currentArea = 4;
    Game::currentLevelSet = 1;
    setQuest("QUEST_CRABLANTIS_COLLECT", 1);
    setQuest("QUEST_CRABLANTIS_COLLECT_TARGET", 5);
    struct Case {
        Int map, current;
        bool due;
    };
    // The rows all fit one rule: an ingredient is due while the count is below the map number. Map
    // 2 is due at 1 but not at 2 or 4; map 5, the last, is due at 1 and still at 4, but not at 5.
    const Case cases[] = {{1, 0, true},  {1, 1, false}, {2, 1, true},  {2, 2, false}, {2, 4, false},
                          {4, 3, true},  {4, 4, false}, {5, 1, true},  {5, 4, true},  {5, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map) + ", count " + std::to_string(c.current));
        Game::currentLevel = c.map;
        setQuest("QUEST_CRABLANTIS_COLLECT_CURRENT", c.current);
        EXPECT_EQ(placeAt(std::make_shared<Quest_ingredients>(), 300, 500)->state == Sprites::STATE_IDLE, c.due)
            << "the spot";
        // Spot and chest have to give the same answer for the same map and count, otherwise one
        // map could count twice or not at all.
        EXPECT_EQ(Chest::questItemDue(), c.due) << "the chest";
    }
    Sprites::clearAll();
    Sprites::start();

    // Map 2 taken, then the map played again after a death: nothing more.
    Game::currentLevel = 2;
    setQuest("QUEST_CRABLANTIS_COLLECT_CURRENT", 1);
    auto p = standing(300);
    Sprites::player = p;
    auto item = placeAt(std::make_shared<Quest_ingredients>(), 300, FLOOR + 22);
    item->update();
    holdFrames(item);
    EXPECT_EQ(quest("QUEST_CRABLANTIS_COLLECT_CURRENT"), 2);
    auto again = placeAt(std::make_shared<Quest_ingredients>(), 300, FLOOR + 22);
    EXPECT_EQ(again->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    auto loot = std::make_shared<QuestLoot>();
    // With the count at 2 on map 2 nothing is due any more, so the loot is collected without being
    // counted.
    loot->collectMe(p);
    EXPECT_EQ(quest("QUEST_CRABLANTIS_COLLECT_CURRENT"), 2) << "a chest's ingredient thrown before";

    // Map 3's chest gave first: its spot empties and counts nothing.
    Game::currentLevel = 3;
    // At a count of 2, map 3 is due, so the spot starts out present.
    auto spot = placeAt(std::make_shared<Quest_ingredients>(), 600, 500);
    ASSERT_EQ(spot->state, Sprites::STATE_IDLE);
    loot->collectMe(p);
    EXPECT_EQ(quest("QUEST_CRABLANTIS_COLLECT_CURRENT"), 3);
    // The count has risen to 3 since the spot was placed. A piece already in the level therefore
    // has to look again on update and leave, not only decide at its start.
    spot->update();
    EXPECT_EQ(spot->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(quest("QUEST_CRABLANTIS_COLLECT_CURRENT"), 3);
    Game::currentArea = area;
    Game::currentLevelSet = set;
    Game::currentLevel = level;
}

TEST_F(QuestItemTest, ALinkageHidesAndPopsTheStampButNotAPlan) {
    auto stamp = stampAt(400);
    // The same call switches both ways: the first hides a visible stamp, the second brings it back
    // at a tenth of its size. No triggering object is needed for either.
    stamp->linkageTrigger(nullptr);
    EXPECT_FALSE(stamp->visible);
    const Float y = stamp->y;
    stamp->update();
    EXPECT_DOUBLE_EQ(stamp->y, y) << "hidden, it does nothing";
    stamp->linkageTrigger(nullptr);
    EXPECT_TRUE(stamp->visible);
    EXPECT_DOUBLE_EQ(stamp->xScale, 0.1);

    setQuest("QUEST_WASTELAND_COLLECT", 1);
    setQuest("QUEST_WASTELAND_COLLECT_TARGET", 3);
    auto plan = placeAt(std::make_shared<Questmainframe>(), 600, 500);
    plan->linkageTrigger(nullptr);
    EXPECT_TRUE(plan->visible);
}

// The chest's quest loot: it counts toward the area's collect quest instead
// of paying coins, and completes it with the banner.
TEST_F(QuestItemTest, QuestLootCountsTheAreasQuestAndPaysNoCoins) {
    pack->addImage("ingredients", 20, 36, 56);
    pack->addImage("bagofsand", 21, 36, 56);
    Game::currentArea = 2;
    EXPECT_EQ(QuestLoot::getImage(), 21);
    setQuest("QUEST_PIRATE_COLLECT", 1);
    // Two of three are counted, so the first collectMe both counts and completes, and the second
    // one finds the target already reached.
    setQuest("QUEST_PIRATE_COLLECT_CURRENT", 2);
    setQuest("QUEST_PIRATE_COLLECT_TARGET", 3);
    auto p = standing(400);
    // The balance is compared after both collections, so neither the counted loot nor the surplus
    // one may pay anything.
    const Int coins = p->playerProfile->coins;
    auto loot = std::make_shared<QuestLoot>();
    EXPECT_EQ(loot->width, 36);
    loot->collectMe(p);
    EXPECT_EQ(quest("QUEST_PIRATE_COLLECT_CURRENT"), 3);
    EXPECT_EQ(quest("QUEST_PIRATE_COLLECT"), 2);
    EXPECT_TRUE(bannerShown());
    loot->collectMe(p);
    EXPECT_EQ(quest("QUEST_PIRATE_COLLECT_CURRENT"), 3) << "past the target nothing more counts";
    EXPECT_FALSE(bannerShown());
    EXPECT_EQ(p->playerProfile->coins, coins);

    Game::currentArea = 4;
    auto ingredient = std::make_shared<QuestLoot>();
    // The registered ingredients image is also 36 wide, so any other width shows that the box in
    // area 4 does not come from the image.
    EXPECT_NE(ingredient->width, 36) << "the coin's box in area 4";
    Sprites::add(ingredient, true, true, 400, 500, 1);
    EXPECT_EQ(ingredient->image, 20);
    Game::currentArea = 5;
    // Area 5 has no quest loot image, which is reported as -1.
    EXPECT_EQ(QuestLoot::getImage(), -1);
    Game::currentArea = 1;
}

}  // namespace
