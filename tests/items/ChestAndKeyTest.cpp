/*
 * Checks things a player opens, takes or carries: chests, levers, held pickups, the winged key
 * with its basket, and an item flying into the bag. Where frames are counted, an object's update
 * is called directly; where the order of player and thing in the table matters, the whole table
 * runs through Sprites::update. A plain GameObject put in an object's linkages acts as a probe,
 * its alpha dropping from 1 to 0.5 once it is triggered. Area, quest counts, controller count and
 * asset entries are shared statics that the code sets before acting and, in several tests, puts
 * back afterwards.
 */
#include <cmath>
#include <string>

#include "../player/PlayerTestSupport.h"
#include "effects/ControlInstruction.h"
#include "items/CatKey.h"
#include "items/CatKeyBasket.h"
#include "items/Chest.h"
#include "items/Collectible.h"
#include "items/Diamond.h"
#include "items/ItemToBag.h"
#include "items/Loot.h"
#include "levelobjects/RemoteControl.h"
#include "levelobjects/Switch.h"
#include "platform/Assets.h"
#include "setpieces/QuestLoot.h"

namespace {

// Chests, held pickups, the winged key and its basket, and the item-to-bag
// flight, on the player fixture's floor (top at y 800).
class ChestAndKeyTest : public PlayerTest {
protected:
    void TearDown() override {
        // The remote list is static and holds shared pointers, so a remote left in it could open a
        // chest in a later test.
        RemoteControl::remotecontrols.clear();
        Game::currentArea = 1;
        Game::currentLevelSet = 1;
        PlayerTest::TearDown();
    }

    // A chest standing on the floor at x.
    std::shared_ptr<Chest> chestAt(Float x) {
        auto chest = std::make_shared<Chest>();
        Sprites::add(chest, true, true, x, FLOOR, 1);
        // Lets it settle on the ground, without which a player cannot open it.
        for (int i = 0; i < 3; ++i) chest->update();
        return chest;
    }

    // Counts plain loot only: a chest with a quest item shows 2 here and 1 QuestLoot.
    static int lootCount() {
        int n = 0;
        for (const auto& o : Sprites::sprite)
            if (std::dynamic_pointer_cast<Loot>(o) && !std::dynamic_pointer_cast<QuestLoot>(o)) ++n;
        return n;
    }
};

TEST_F(ChestAndKeyTest, ADryPlayerSeesThePromptAndOpensByActivating) {
    auto chest = chestAt(400);
    auto p = standing(400);
    auto linked = std::make_shared<GameObject>();
    chest->linkages.push_back(linked);
    chest->update();
    ASSERT_TRUE(chest->controlinstruction) << "the prompt";
    EXPECT_EQ(chest->state, Sprites::STATE_IDLE);

    // The activate flag is already set, yet the chest holds back until the state is idle again;
    // the same flag then opens it.
    p->state = Sprites::STATE_ACTIVATE_SWITCH;
    p->activating = true;
    chest->update();
    EXPECT_EQ(chest->state, Sprites::STATE_IDLE) << "not while pulling a switch";
    p->state = Sprites::STATE_IDLE;
    chest->update();
    EXPECT_EQ(chest->state, Sprites::STATE_OFF);
    EXPECT_EQ(chest->controlinstruction->state, Sprites::STATE_OFF) << "dismissed";
    EXPECT_EQ(lootCount(), 3);
    for (int i = 0; i < 18; ++i) chest->update();
    EXPECT_DOUBLE_EQ(linked->alpha, 1);
    chest->update();
    EXPECT_DOUBLE_EQ(linked->alpha, 0.5) << "the 19th frame after opening";
    for (int i = 0; i < 30; ++i) chest->update();
    EXPECT_DOUBLE_EQ(linked->alpha, 0.5) << "once";
    EXPECT_EQ(lootCount(), 3) << "one set of contents";
}

// The activate key tapped once, down for a single frame of the whole object
// table, opens a chest or pulls a lever the player stands at, whether the
// thing or the player comes first in the table, by up on the keyboard or by
// the activate button.
TEST_F(ChestAndKeyTest, ATapOfTheActivateKeyOpensAChestOrPullsALeverAtOnce) {
    const struct {
        const char* name;
        bool lever;
        bool thingFirst;
        bool up;  // up on the keyboard, else the activate button
    } cases[] = {
        {"chest, up, the chest before the player", false, true, true},
        {"chest, up, the player before the chest", false, false, true},
        {"chest, the button, the chest before the player", false, true, false},
        {"chest, the button, the player before the chest", false, false, false},
        {"lever, up, the lever before the player", true, true, true},
        {"lever, up, the player before the lever", true, false, true},
        {"lever, the button, the lever before the player", true, true, false},
    };
    // With the count at zero, the D_UP cases stand for up on the keyboard. The count is a static,
    // so it is put back at the end.
    const Int controllers = Controls::NUM_CONTROLLERS;
    Controls::NUM_CONTROLLERS = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's player and thing, which would otherwise answer this case's
        // key too.
        Sprites::clearAll();
        Sprites::start();
        std::shared_ptr<GameObject> thing;
        // Called before or after standing(), which is what sets the order in the table.
        auto make = [&] {
            if (!c.lever) {
                thing = chestAt(400);
                return;
            }
            auto lever = std::make_shared<Switch>();
            Sprites::add(lever, true, false, 400, FLOOR, 1);
            lever->start();
            thing = lever;
        };
        if (c.thingFirst) make();
        auto p = standing(400);
        if (!c.thingFirst) make();
        for (int i = 0; i < 10; ++i) Sprites::update();
        ASSERT_EQ(p->state, Sprites::STATE_IDLE);
        ASSERT_EQ(thing->state, Sprites::STATE_IDLE);
        bool& key = c.up ? p->controller->D_UP : p->controller->RIGHT_SHOULDER;
        key = true;
        Sprites::update();
        key = false;
        // Leaves room for a thing that comes before the player in the table and so was updated
        // before the player on the frame of the tap.
        for (int i = 0; i < 3; ++i) Sprites::update();
        if (c.lever) {
            EXPECT_EQ(thing->state, Sprites::STATE_ACTIVATE_SWITCH) << "pulled by the tap";
            EXPECT_EQ(p->state, Sprites::STATE_ACTIVATE_SWITCH);
        } else {
            EXPECT_EQ(thing->state, Sprites::STATE_OFF) << "opened by the tap";
        }
    }
    Controls::NUM_CONTROLLERS = controllers;
}

// The activate key pressed while the prompt shows is taken once, however
// short the press and whatever the player is doing at the time: a tap of
// one to three frames, a press held, a press made while walking onto the
// thing, one made on the very frame the prompt appears, and a tap made
// while the sword is still swinging (the swing reads no activation, so the
// press used to be lost). A lever held at keeps its one pull.
TEST_F(ChestAndKeyTest, EveryPressOfTheActivateKeyWhileThePromptShowsIsTakenOnce) {
    // Standing presses at the thing after the scene has settled, WalkingOn with the prompt already
    // up, PromptFrame on the update that brings it up, and AfterSwing once an attack has begun.
    enum class How { Standing, WalkingOn, PromptFrame, AfterSwing };
    const struct {
        const char* name;
        How how;
        // How many updates the key stays down; 400 of the 600 watched checks that a long hold
        // still gives one pull.
        Int hold;
    } presses[] = {
        {"a one-frame tap", How::Standing, 1},
        {"a two-frame tap", How::Standing, 2},
        {"a three-frame tap", How::Standing, 3},
        {"a press held", How::Standing, 400},
        {"a tap while walking onto it", How::WalkingOn, 1},
        {"a tap on the frame the prompt appears", How::PromptFrame, 1},
        {"a tap during a sword swing", How::AfterSwing, 1},
        {"a three-frame press during a sword swing", How::AfterSwing, 3},
    };
    const Int controllers = Controls::NUM_CONTROLLERS;
    Controls::NUM_CONTROLLERS = 0;
    for (bool lever : {false, true}) {
        for (bool thingFirst : {true, false}) {
            for (const auto& c : presses) {
                SCOPED_TRACE(std::string(lever ? "lever, " : "chest, ") +
                             (thingFirst ? "first in the table, " : "after the player, ") + c.name);
                std::shared_ptr<Chest> chest;
                std::shared_ptr<Switch> pull;
                std::shared_ptr<Player> p;
                const bool walks = c.how == How::WalkingOn || c.how == How::PromptFrame;
                auto shows = [&] { return lever ? pull->showInstruction : chest->showInstruction; };
                // The scene afresh, the player walked on for `walk` frames.
                auto scene = [&](Int walk) {
                    Sprites::clearAll();
                    Sprites::start();
                    auto make = [&] {
                        if (!lever) {
                            chest = chestAt(400);
                            return;
                        }
                        pull = std::make_shared<Switch>();
                        Sprites::add(pull, true, false, 400, FLOOR, 1);
                        pull->start();
                    };
                    if (thingFirst) make();
                    // Walkers start 200 pixels to the left of the thing, far enough that the
                    // prompt is not up yet.
                    p = standing(walks ? 200 : 400);
                    if (!thingFirst) make();
                    for (int i = 0; i < 10; ++i) Sprites::update();
                    p->controller->D_RIGHT = walks;
                    for (Int i = 0; i < walk; ++i) Sprites::update();
                };
                // A first run, which for walkers only serves to measure how many frames bring the
                // prompt.
                scene(0);
                ASSERT_EQ(p->state, Sprites::STATE_IDLE);
                if (walks) {
                    // The frames of walking that bring the prompt.
                    Int walk = 0;
                    while (walk < 120 && !shows()) {
                        Sprites::update();
                        ++walk;
                    }
                    ASSERT_TRUE(shows());
                    // Walked again, the press goes down on the frame the
                    // prompt appears, or on the next.
                    scene(c.how == How::PromptFrame ? walk - 1 : walk);
                    // If the prompt took 30 frames, WalkingOn replays 30 and finds it showing,
                    // while PromptFrame replays 29 and finds it not yet there, so its press lands
                    // on the 30th. This needs the scene to run the same way both times.
                    ASSERT_EQ(shows(), c.how == How::WalkingOn);
                }
                if (c.how == How::AfterSwing) {
                    // The attack key is down for one update and up for the next, and the player
                    // must still be in the swing when the activate key goes down.
                    p->controller->A_LEFT = true;
                    Sprites::update();
                    p->controller->A_LEFT = false;
                    Sprites::update();
                    ASSERT_EQ(p->state, Sprites::STATE_ATTACKING);
                }
                Int pulls = 0;
                Int held = 0;
                p->controller->D_UP = true;
                for (Int f = 0; f < 600; ++f) {
                    // With hold 1 the first pass runs with the key down and the second finds held
                    // at 1 and releases it before its update, so the key is down for exactly hold
                    // updates.
                    if (held++ == c.hold) p->controller->D_UP = false;
                    // Walkers go on for three frames after the press, so it is made in motion,
                    // then stop so as not to leave the thing.
                    if (f == 3) p->controller->D_RIGHT = false;
                    // Counts entries into the state, not frames spent in it. pull is null in the
                    // chest scenes, hence the 0.
                    const Int before = lever ? pull->state : 0;
                    Sprites::update();
                    if (lever && before != Sprites::STATE_ACTIVATE_SWITCH &&
                        pull->state == Sprites::STATE_ACTIVATE_SWITCH)
                        ++pulls;
                }
                if (lever) {
                    EXPECT_EQ(pulls, 1) << "one pull";
                } else {
                    EXPECT_EQ(chest->state, Sprites::STATE_OFF) << "opened";
                }
            }
        }
    }
    Controls::NUM_CONTROLLERS = controllers;
}

TEST_F(ChestAndKeyTest, ThePromptGoesWhenThePlayerLeaves) {
    auto chest = chestAt(400);
    auto p = standing(400);
    chest->update();
    // Kept separately, since the chest lets go of its own pointer later.
    auto prompt = chest->controlinstruction;
    ASSERT_TRUE(prompt);
    p->x = 900;
    chest->update();
    EXPECT_EQ(prompt->state, Sprites::STATE_OFF);
    // Runs the whole table, because updating only the chest would not let the prompt play out and
    // remove itself.
    for (int i = 0; i < 120 && chest->controlinstruction; ++i) Sprites::update();
    EXPECT_FALSE(chest->controlinstruction) << "dropped once the prompt removed itself";
    p->x = 400;
    chest->update();
    EXPECT_TRUE(chest->controlinstruction) << "a new one for the next visit";
}

TEST_F(ChestAndKeyTest, SwimmersAndRemotesOpenByTouchAndOnlyRemotesInTheAir) {
    auto swum = chestAt(400);
    auto p = standing(400);
    // activating is never set for this player: touch alone is enough in water.
    p->inWater = true;
    swum->update();
    EXPECT_EQ(swum->state, Sprites::STATE_OFF);
    EXPECT_FALSE(swum->controlinstruction) << "no prompt for a swimmer";

    // Built without chestAt, so it is still in the air well above the floor at 800.
    auto high = std::make_shared<Chest>();
    Sprites::add(high, true, true, 800, 300, 1);
    auto q = standing(800);
    // In reach and activating, so the missing ground is the only thing that holds the chest shut.
    q->y = high->y + 20;
    q->activating = true;
    high->update();
    EXPECT_EQ(high->state, Sprites::STATE_IDLE) << "a player needs the chest on the ground";
    auto remote = std::make_shared<RemoteControl>();
    remote->width = remote->height = 60;
    remote->alignment = 48;
    Sprites::add(remote, true, false, high->x, high->y, 1);
    RemoteControl::remotecontrols.push_back(remote);
    high->update();
    EXPECT_EQ(high->state, Sprites::STATE_OFF);
}

TEST_F(ChestAndKeyTest, ContentsFollowTheAreasCollectQuest) {
    struct Case {
        Int area, levelSet, running, current, target;
        bool questItem;
    };
    // In turn: area 1 has a quest item in set 4 but not in set 2; area 2 in set 1 has one at 2 of
    // 3, none at 3 of 3, and none with the quest not running; area 3 has none.
    const Case cases[] = {{1, 4, 1, 0, 3, true},  {1, 2, 1, 0, 3, false}, {2, 1, 1, 2, 3, true},
                          {2, 1, 1, 3, 3, false}, {2, 1, 0, 0, 3, false}, {3, 1, 1, 0, 3, false}};
    touchedQuests = {"QUEST_TREEVALE_COLLECT", "QUEST_TREEVALE_COLLECT_CURRENT", "QUEST_TREEVALE_COLLECT_TARGET",
                     "QUEST_PIRATE_COLLECT",   "QUEST_PIRATE_COLLECT_CURRENT",   "QUEST_PIRATE_COLLECT_TARGET"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area * 10 + c.levelSet);
        Game::currentArea = c.area;
        Game::currentLevelSet = c.levelSet;
        // Area 3 is given the pirate quest, running at 0 of 3, so its refusal comes from the area
        // and not from the counts.
        const std::string quest = c.area == 1 ? "QUEST_TREEVALE_COLLECT" : "QUEST_PIRATE_COLLECT";
        Quests::setByName(quest, c.running);
        Quests::setByName(quest + "_CURRENT", c.current);
        Quests::setByName(quest + "_TARGET", c.target);
        EXPECT_EQ(Chest::questItemDue(), c.questItem);
    }
    // The last case left set 1, the pirate quest running and its target at 3, so going back to
    // area 2 makes an item due.
    Game::currentArea = 2;
    Quests::setByName("QUEST_PIRATE_COLLECT_CURRENT", 0);
    auto chest = chestAt(400);
    chest->openMe(nullptr);
    // The quest item replaces one of the three plain pieces.
    EXPECT_EQ(countInTable<QuestLoot>(), 1);
    EXPECT_EQ(lootCount(), 2);
    auto item = std::dynamic_pointer_cast<QuestLoot>(Sprites::sprite[static_cast<size_t>(chest->index + 1)]);
    for (const auto& o : Sprites::sprite)
        if (auto q = std::dynamic_pointer_cast<QuestLoot>(o)) item = q;
    ASSERT_TRUE(item);
    EXPECT_EQ(item->fileName, "bagofsand");
    item->collectMe(nullptr);
    EXPECT_EQ(Quests::get("QUEST_PIRATE_COLLECT_CURRENT"), 1);
}

// The ghost's lucky coins lie in the chests of 5-1; until that set has maps,
// the moon arena's chest throws one a win instead. Once 5-1 ships, an
// arena's chest on the moon throws plain coins, and 5-1's own chests the
// ghost's.
TEST_F(ChestAndKeyTest, OnTheMoonAnArenasChestStandsInForTheCraterFieldsOnlyUntilTheyHaveMaps) {
    const struct {
        bool craterFieldsShipped, fromArena, questItem;
    } cases[] = {{false, false, true}, {false, true, true}, {true, false, true}, {true, true, false}};
    touchedQuests = {"QUEST_MOON_COLLECT", "QUEST_MOON_COLLECT_CURRENT", "QUEST_MOON_COLLECT_TARGET"};
    Game::currentArea = 5;
    Game::currentLevelSet = 1;
    // Running at 1 of 3, so an item is due by the counts and only the maps and the source of the
    // chest decide.
    Quests::setByName("QUEST_MOON_COLLECT", 1);
    Quests::setByName("QUEST_MOON_COLLECT_CURRENT", 1);
    Quests::setByName("QUEST_MOON_COLLECT_TARGET", 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.craterFieldsShipped ? "5-1 shipped" : "5-1 to come") +
                     (c.fromArena ? ", the arena's chest" : ", a set's chest"));
        std::vector<Assets::Entry> entries;
        if (c.craterFieldsShipped) entries.push_back({"levels/5-1/map1.map", "levels/5-1/map1.map", Assets::Kind::Text});
        Assets::setEntries(entries);
        EXPECT_EQ(Chest::questItemDue(c.fromArena), c.questItem);
    }
    // setEntries replaced the whole asset table, so it is built again for the tests that follow.
    Assets::init();
}

TEST_F(ChestAndKeyTest, ADroppedChestSquashesOnLanding) {
    auto chest = std::make_shared<Chest>();
    Sprites::add(chest, true, true, 400, 500, 1);
    const Float shake = Game::screenShake;
    bool squashed = false;
    for (int i = 0; i < 60 && !squashed; ++i) {
        chest->update();
        squashed = chest->yScale < 0.6;
    }
    EXPECT_TRUE(squashed);
    // Compared with the value from before the drop, as the shake is shared state that need not
    // start at 0.
    EXPECT_GT(Game::screenShake, shake);
}

TEST_F(ChestAndKeyTest, HeldPickupsAreTakenOnlyByAGroundedPlayer) {
    for (const bool diamond : {true, false}) {
        SCOPED_TRACE(diamond);
        std::shared_ptr<HeldPickup> pickup;
        if (diamond) pickup = std::make_shared<Diamond>();
        else pickup = std::make_shared<Collectible>();
        Sprites::add(pickup, true, true, 400, 760, 1);
        auto linked = std::make_shared<GameObject>();
        pickup->linkages.push_back(linked);
        auto p = standing(400);
        p->grounded = 0;
        pickup->x = p->x;
        pickup->y = p->y - 60;
        pickup->update();
        EXPECT_EQ(pickup->state, Sprites::STATE_IDLE) << "not from the air";
        p->grounded = 1;
        // The count goes up when the pickup is taken, not when the pose ends, and is compared as a
        // difference because it is shared state.
        const Int diamonds = Quests::DIAMONDS;
        pickup->update();
        ASSERT_EQ(pickup->state, Sprites::STATE_ACTIVE);
        EXPECT_EQ(p->state, Sprites::STATE_ITEM_GET);
        EXPECT_EQ(Quests::DIAMONDS, diamonds + (diamond ? 1 : 0));
        // The taking update is not counted: 104 more leave it held, and the 105th clears it.
        for (int i = 0; i < 104; ++i) {
            pickup->update();
            ASSERT_EQ(pickup->state, Sprites::STATE_ACTIVE) << i;
        }
        auto bone = p->rig->getBonePosition("item");
        ASSERT_TRUE(bone);
        // The bone's x is relative to the camera, so cameraLeft brings it back to world
        // coordinates.
        EXPECT_DOUBLE_EQ(pickup->x, bone->x + Map::cameraLeft) << "held at the item bone";
        pickup->update();
        EXPECT_EQ(pickup->state, Sprites::STATE_ABOUT_TO_BE_CLEARED) << "the 105th frame";
        EXPECT_EQ(Game::sleep, 2);
        // Only the collectible sets this flag and fires its linkage; the diamond has already been
        // counted.
        EXPECT_EQ(Game::cupCake, !diamond);
        EXPECT_DOUBLE_EQ(linked->alpha, diamond ? 1 : 0.5);
        Game::cupCake = false;
        // Takes this round's player out of the table, so that the next pickup meets one player
        // only.
        p->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        Sprites::update();
    }
}

TEST_F(ChestAndKeyTest, AHolderWithoutTheItemBoneLeavesThePickupWhereItIs) {
    auto pickup = std::make_shared<Diamond>();
    Sprites::add(pickup, true, true, 400, 760, 1);
    auto p = standing(400);
    pickup->x = p->x;
    pickup->y = p->y - 60;
    pickup->update();
    ASSERT_EQ(pickup->state, Sprites::STATE_ACTIVE);
    p->rig = nullptr;
    const Float x = pickup->x, y = pickup->y;
    for (int i = 0; i < 20; ++i) pickup->update();
    EXPECT_DOUBLE_EQ(pickup->x, x);
    EXPECT_DOUBLE_EQ(pickup->y, y);
    int lines = 0;
    // Adds 1 for each line that names the bone; 20 failed updates may log it just once.
    for (const auto& line : traces) lines += line.find("\"item\"") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one trace";
}

TEST_F(ChestAndKeyTest, AHiddenCollectibleWaitsForItsLinkage) {
    auto pickup = std::make_shared<Collectible>();
    (*pickup->properties)["visible[b]"] = "false";
    Sprites::add(pickup, true, true, 400, 760, 1);
    auto linked = std::make_shared<GameObject>();
    pickup->linkages.push_back(linked);
    auto p = standing(400);
    pickup->x = p->x;
    pickup->y = p->y - 60;
    const Float y = pickup->y;
    pickup->update();
    EXPECT_DOUBLE_EQ(pickup->y, y) << "hidden: nothing at all";
    EXPECT_EQ(pickup->state, Sprites::STATE_IDLE);
    // Moves the player away first, so the linkage can only fire from the delay after being shown
    // and not from being collected.
    p->x = 1200;
    pickup->linkageTrigger(nullptr);
    for (int i = 0; i < 4; ++i) pickup->update();
    EXPECT_DOUBLE_EQ(linked->alpha, 1);
    pickup->update();
    EXPECT_DOUBLE_EQ(linked->alpha, 0.5) << "5 frames after being shown";
}

TEST_F(ChestAndKeyTest, TheKeyFollowsItsCarrierIntoTheBasket) {
    auto p = standing(400);
    auto key = std::make_shared<CatKey>();
    Sprites::add(key, true, true, 400, FLOOR - 50, 1);
    // Falling, then resting: it is taken on its 20th update on the ground.
    int frames = 0;
    int grounded = 0;
    while (key->state == Sprites::STATE_IDLE && frames < 200) {
        // Looked up before the update, so it counts updates that begin on the ground; the fall
        // does not count toward the 20.
        if (Sprites::onGround(key.get())) ++grounded;
        key->update();
        ++frames;
    }
    ASSERT_EQ(key->state, Sprites::STATE_ANTICIPATION);
    EXPECT_EQ(grounded, 20);
    EXPECT_GT(frames, grounded) << "it fell first";
    for (int i = 0; i < 45; ++i) key->update();
    EXPECT_FALSE(p->hasCat);
    key->update();
    EXPECT_EQ(p->hasCat, key) << "the 46th frame of the lift";
    EXPECT_EQ(key->state, Sprites::STATE_ACTIVE);

    // A carrier cannot take a second key.
    auto second = std::make_shared<CatKey>();
    Sprites::add(second, true, true, 400, FLOOR, 1);
    // Twice the 20 updates it needs, so only the key already carried can be the reason it stays.
    for (int i = 0; i < 40; ++i) second->update();
    EXPECT_EQ(second->state, Sprites::STATE_IDLE);
    second->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;

    // Long enough for the key to reach its place over the carrier; the tolerance of 12 takes in
    // the bobbing.
    for (int i = 0; i < 300; ++i) key->update();
    EXPECT_NEAR(key->y, p->y - CatKey::CARRY_HEIGHT, 12) << "150 pixels over the carrier, bobbing";

    auto basket = std::make_shared<CatKeyBasket>();
    Sprites::add(basket, true, true, 400, FLOOR, 1);
    auto linked = std::make_shared<GameObject>();
    basket->linkages.push_back(linked);
    basket->update();
    ASSERT_EQ(basket->state, Sprites::STATE_ACTIVATE_SWITCH);
    EXPECT_FALSE(p->hasCat);
    EXPECT_EQ(key->state, Sprites::STATE_OFF);
    const Int flight = key->timer;
    EXPECT_EQ(basket->timer, flight) << "the flight time is copied";
    // Key and basket each count the same number down, and the basket needs one update more than
    // that, so it opens only after the key has arrived.
    for (int i = 0; i < flight; ++i) {
        key->update();
        basket->update();
    }
    EXPECT_EQ(basket->state, Sprites::STATE_ACTIVATE_SWITCH);
    basket->update();
    EXPECT_EQ(basket->state, Sprites::STATE_OFF) << "opens as the key arrives";
    EXPECT_EQ(key->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_DOUBLE_EQ(linked->alpha, 0.5);
    EXPECT_EQ(basket->frame, 1);
}

TEST_F(ChestAndKeyTest, AHiddenBasketIgnoresCarriersUntilShown) {
    auto p = standing(400);
    auto key = std::make_shared<CatKey>();
    Sprites::add(key, true, true, 400, FLOOR, 1);
    // Sets up a carried key without the wait and the lift. Both links are needed, hasCat from the
    // player to the key and target back, together with the active state.
    p->hasCat = key;
    key->target = p;
    key->changeState(Sprites::STATE_ACTIVE);
    auto basket = std::make_shared<CatKeyBasket>();
    (*basket->properties)["visible[b]"] = "false";
    Sprites::add(basket, true, true, 400, FLOOR, 1);
    auto linked = std::make_shared<GameObject>();
    basket->linkages.push_back(linked);
    basket->update();
    EXPECT_EQ(basket->state, Sprites::STATE_IDLE);
    basket->linkageTrigger(nullptr);
    EXPECT_TRUE(basket->visible);
    basket->linkageTrigger(nullptr);
    EXPECT_DOUBLE_EQ(linked->alpha, 0.5) << "once visible, triggers pass on";
    // The same carrier that was ignored above is now served, so visibility was the only bar.
    basket->update();
    EXPECT_EQ(basket->state, Sprites::STATE_ACTIVATE_SWITCH);

    // A carried key that is cleared lets go of its carrier.
    auto other = std::make_shared<CatKey>();
    Sprites::add(other, true, true, 600, FLOOR, 1);
    auto q = standing(600);
    q->hasCat = other;
    other->target = q;
    other->changeState(Sprites::STATE_ACTIVE);
    other->clear();
    EXPECT_FALSE(q->hasCat);
}

TEST_F(ChestAndKeyTest, TheItemFliesInAnArcIntoTheBag) {
    struct Case {
        Float startX;
        Int apex;
    };
    // A start 100 pixels from the player gives an apex of 100, and one 300 pixels away gives 150
    // on either side.
    for (const Case& c : {Case{500, 100}, Case{700, 150}, Case{100, 150}}) {
        SCOPED_TRACE(c.startX);
        auto p = standing(400);
        Sprites::player = p;
        auto item = std::make_shared<ItemToBag>(3);
        Sprites::add(item, true, true, c.startX, 600, p->z + 1);
        EXPECT_EQ(item->apex, c.apex);
        EXPECT_DOUBLE_EQ(item->xScale, 3.0);
        const Float x = item->x;
        for (int i = 0; i < 6; ++i) {
            item->update();
            EXPECT_DOUBLE_EQ(item->x, x) << "waits six frames";
        }
        EXPECT_LT(item->xScale, 3.0);
        int frames = 0;
        while (item->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && frames < 300) {
            item->update();
            ++frames;
        }
        EXPECT_EQ(item->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
        EXPECT_NEAR(item->x, p->x, 15);
        // y grows downward, so the item may end at most 15 pixels above its start: the arc has
        // come down again.
        EXPECT_GT(item->y, item->origY - 15);
        p->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        Sprites::update();
    }
}

TEST_F(ChestAndKeyTest, AnItemHandedOverAtThePlayersOwnPointHasNoArc) {
    auto p = standing(400);
    Sprites::player = p;
    auto item = std::make_shared<ItemToBag>(3);
    Sprites::add(item, true, true, p->x, 600, p->z + 1);
    // Start and goal share the same x, so an arc taken as a share of origDist would divide 0 by 0;
    // y must stay finite and unchanged.
    EXPECT_DOUBLE_EQ(item->origDist, 0);
    item->update();
    EXPECT_TRUE(std::isfinite(item->y));
    EXPECT_DOUBLE_EQ(item->y, item->origY);
}

}  // namespace
