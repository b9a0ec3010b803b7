#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "effects/Anim.h"
#include "effects/ControlInstruction.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/ItemToBag.h"
#include "items/PlayerProfile.h"
#include "quests/DialogueTestSupport.h"
#include "quests/ShopKeeper.h"
#include "skeletal/data/Atlas.h"
#include "skeletal/data/AtlasRegion.h"
#include "skeletal/runtime/Rig.h"

namespace {

// The Treevale shop: a keeper on the generated "shopkeeper" skeleton at
// x 1000, z 500, and the main player somewhere in front of it.
class ShopKeeperTest : public DialogueTest {
protected:
    std::shared_ptr<ShopKeeper> keeper;
    Float item1 = 0, item2 = 0, item4 = 0;

    void SetUp() override {
        DialogueTest::SetUp();
        const char* goods[] = {"bomb0001", "potion0001", "potion0002", "diamondItem0001", "diamondItem0002"};
        Int index = 200;
        for (const char* name : goods) pack->addImage(name, index++, 40, 60);
        Map::place = 902;
        Map::inTown = 1;
        addPlayer(0, 0, 500);
        keeper = makeKeeper("shopkeeper");
        item1 = keeper->rig->getBonePosition("item1")->x;
        item2 = keeper->rig->getBonePosition("item2")->x;
        item4 = keeper->rig->getBonePosition("item4")->x;
    }
    void TearDown() override {
        keeper = nullptr;
        Map::inTown = 0;
        DialogueTest::TearDown();
    }
    static std::shared_ptr<ShopKeeper> makeKeeper(const std::string& rigName) {
        auto made = std::make_shared<ShopKeeper>();
        (*made->properties)["Rig"] = rigName;
        Sprites::add(made, true, true, 1000, 0, 500);
        return made;
    }
    void standAt(Float x) { player->x = x; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) keeper->update();
    }
    // One frame with A held, then one with it released.
    void press() {
        holdA(true);
        keeper->update();
        holdA(false);
        keeper->update();
    }
};

TEST_F(ShopKeeperTest, EachPlaceStocksItsGoodsAndSoldDiamondGoodsMakeWayForOrdinaryOnes) {
    const struct {
        Int place;
        std::vector<Int> fresh, sold;
    } cases[] = {
        {902, {6, 1, 11, 12}, {6, 1, 7, 6}},  {906, {6, 7, 13, 14}, {6, 7, 10, 4}},
        {910, {6, 7, 15, 16}, {6, 7, 9, 3}},  {914, {6, 7, 17, 18}, {6, 7, 8, 4}},
        {918, {6, 7, 19, 20}, {6, 7, 8, 3}},  {903, {6, 6, 6, 6}, {6, 6, 6, 6}},
    };
    for (const auto& c : cases) {
        Quests::resetQuests("dialoguetest");
        EXPECT_EQ(ShopKeeper::stock(c.place), c.fresh) << c.place;
        for (Int* flag : {&Quests::DIAMOND_ITEM_ONE, &Quests::DIAMOND_ITEM_TWO, &Quests::DIAMOND_ITEM_THREE,
                          &Quests::DIAMOND_ITEM_FOUR, &Quests::DIAMOND_ITEM_FIVE, &Quests::DIAMOND_ITEM_SIX,
                          &Quests::DIAMOND_ITEM_SEVEN, &Quests::DIAMOND_ITEM_EIGHT, &Quests::DIAMOND_ITEM_NINE,
                          &Quests::DIAMOND_ITEM_TEN})
            *flag = 1;
        EXPECT_EQ(ShopKeeper::stock(c.place), c.sold) << c.place;
    }
    ASSERT_EQ(keeper->items.size(), 4u);
    EXPECT_EQ(keeper->items[2]->name, "Diamond One");
    EXPECT_EQ(keeper->items[2]->image, 203);  // a picture of the game pack
}

// The goods a keeper puts on its counter carry its town's prices: the item
// table's in Treevale (and at a counter of no town), dearer area by area
// after it; diamond goods cost a diamond and no coins everywhere.
TEST_F(ShopKeeperTest, EachTownsCounterSellsAtItsOwnPricesRisingAreaByArea) {
    const struct {
        Int place;
        std::vector<Int> coins;  // slot by slot, diamond flags set
        Int small, large;        // the potions' prices there
        bool diamondGoods;       // slots 3 and 4 hold diamond goods first
    } cases[] = {
        {902, {30, 50, 80, 30}, 30, 80, true},     {906, {40, 100, 200, 60}, 40, 100, true},
        {910, {50, 120, 225, 70}, 50, 120, true},  {914, {60, 140, 250, 80}, 60, 140, true},
        {918, {70, 160, 275, 90}, 70, 160, true},  {903, {30, 30, 30, 30}, 30, 80, false},
    };
    for (const auto& c : cases) {
        Quests::resetQuests("dialoguetest");
        Map::place = c.place;
        auto fresh = makeKeeper("shopkeeper");
        ASSERT_EQ(fresh->items.size(), 4u) << c.place;
        for (Int slot : {2, 3}) {
            if (!c.diamondGoods) break;
            EXPECT_EQ(fresh->items[slot]->diamondCost, 1) << c.place << " slot " << slot + 1;
            EXPECT_EQ(fresh->items[slot]->cost, 0) << c.place << " slot " << slot + 1;
        }
        EXPECT_EQ(ShopKeeper::priceAt(c.place, Inventory::ITEM_POTION_HEALTH_SMALL), c.small) << c.place;
        EXPECT_EQ(ShopKeeper::priceAt(c.place, Inventory::ITEM_POTION_HEALTH_LARGE), c.large) << c.place;

        for (Int* flag : {&Quests::DIAMOND_ITEM_ONE, &Quests::DIAMOND_ITEM_TWO, &Quests::DIAMOND_ITEM_THREE,
                          &Quests::DIAMOND_ITEM_FOUR, &Quests::DIAMOND_ITEM_FIVE, &Quests::DIAMOND_ITEM_SIX,
                          &Quests::DIAMOND_ITEM_SEVEN, &Quests::DIAMOND_ITEM_EIGHT, &Quests::DIAMOND_ITEM_NINE,
                          &Quests::DIAMOND_ITEM_TEN})
            *flag = 1;
        auto sold = makeKeeper("shopkeeper");
        std::vector<Int> coins;
        for (const auto& good : sold->items) {
            EXPECT_EQ(good->diamondCost, 0) << c.place << " " << good->name;
            coins.push_back(good->cost);
        }
        EXPECT_EQ(coins, c.coins) << c.place;
    }
}

// The moon's counter takes its own price, not the item table's: a purse one
// coin short of it is refused and keeps every coin; the price buys.
TEST_F(ShopKeeperTest, ACounterRefusesAPurseShortOfItsOwnPriceAndTakesExactlyThatPrice) {
    Map::place = 918;
    auto moon = makeKeeper("shopkeeper");
    ASSERT_EQ(moon->items[0]->item, Inventory::ITEM_POTION_HEALTH_SMALL);
    ASSERT_EQ(moon->items[0]->cost, 70);
    auto& profile = *player->playerProfile;
    profile.coins = 69;
    standAt(moon->rig->getBonePosition("item1")->x);
    moon->update();
    ASSERT_EQ(moon->currentItem, moon->items[0]);
    auto buy = [&] {
        holdA(true);
        moon->update();
        holdA(false);
        moon->update();
    };
    buy();
    EXPECT_EQ(moon->rig->currentAnimation(), "cantafford");
    EXPECT_EQ(profile.coins, 69);
    EXPECT_EQ(player->inventory->getInventoryItem(Inventory::ITEM_POTION_HEALTH_SMALL)->ammo, 0);
    profile.coins = 70;
    buy();
    EXPECT_EQ(profile.coins, 0);
    EXPECT_EQ(player->inventory->getInventoryItem(Inventory::ITEM_POTION_HEALTH_SMALL)->ammo, 1);
}

TEST_F(ShopKeeperTest, ThePlayerIsServedStrictlyWithinAHundredPixelsOfTheOuterGoodsAndTiesPickTheLowerIndex) {
    const struct {
        Float x;
        bool inRange;
        Int index;
    } cases[] = {
        {item1 - 100, false, 0}, {item1 - 99, true, 0},         {item4 + 100, false, 0},
        {item4 + 99, true, 3},   {(item1 + item2) / 2, true, 0}, {item2 + 1, true, 1},
    };
    for (const auto& c : cases) {
        standAt(c.x);
        keeper->update();
        EXPECT_EQ(keeper->currentItem != nullptr, c.inRange) << c.x;
        if (c.inRange) {
            EXPECT_EQ(keeper->_i, c.index) << c.x;
        }
    }
}

TEST_F(ShopKeeperTest, ABuyNeedsAReleaseInRangeAndChecksFullBeforeThePrice) {
    auto& profile = *player->playerProfile;
    profile.coins = 100;
    standAt(item1);
    holdA(true);  // held while walking in
    frames(3);
    EXPECT_EQ(profile.coins, 100);
    holdA(false);
    keeper->update();
    EXPECT_TRUE(keeper->buttonReleased);
    holdA(true);
    frames(3);  // held: one purchase
    EXPECT_EQ(profile.coins, 70);
    EXPECT_EQ(player->inventory->getInventoryItem(6)->ammo, 1);
    EXPECT_EQ(countInTable<ItemToBag>(), 1);
    EXPECT_EQ(countInTable<Anim>(), 5);
    EXPECT_EQ(Game::screenFlashAlpha, 0.6);

    // A full good is refused as "maxed" even without the money.
    profile.coins = 0;
    player->inventory->getInventoryItem(6)->ammo = 5;
    holdA(false);
    keeper->update();
    press();
    EXPECT_EQ(keeper->rig->currentAnimation(), "maxed");
    player->inventory->getInventoryItem(6)->ammo = 0;
    press();
    EXPECT_EQ(keeper->rig->currentAnimation(), "cantafford");
    EXPECT_EQ(profile.coins, 0);
}

TEST_F(ShopKeeperTest, ABoughtDiamondGoodLeavesTheShelfAndSetsItsFlag) {
    Quests::DIAMONDS = 1;
    standAt(keeper->rig->getBonePosition("item3")->x);
    keeper->update();
    ASSERT_EQ(keeper->currentItem->name, "Diamond One");
    press();
    EXPECT_EQ(Quests::DIAMONDS, 0);
    EXPECT_EQ(Quests::DIAMOND_ITEM_ONE, 1);
    ASSERT_EQ(keeper->items.size(), 3u);
    EXPECT_EQ(keeper->items[2]->name, "Diamond Two");  // moved to item3
    press();                                             // no diamonds left
    EXPECT_EQ(keeper->rig->currentAnimation(), "cantafford");
    auto next = makeKeeper("shopkeeper");
    EXPECT_EQ(next->items[2]->name, "Large HP Potion");
    EXPECT_EQ(next->items[2]->cost, 80);
}

TEST_F(ShopKeeperTest, TheBoxOpensTheFrameAfterASelectionAndNeverDuringOut) {
    standAt(item1);
    keeper->update();
    EXPECT_TRUE(keeper->ui->disabled);
    keeper->update();
    EXPECT_FALSE(keeper->ui->disabled);
    EXPECT_EQ(keeper->ui->currentAnimation(), "in");
    ASSERT_NE(keeper->controlinstruction, nullptr);
    standAt(item4 + 500);
    keeper->update();
    keeper->update();
    EXPECT_EQ(keeper->ui->currentAnimation(), "out");
    EXPECT_FALSE(keeper->showInstruction);
    standAt(item1);
    keeper->update();
    keeper->update();
    EXPECT_EQ(keeper->ui->currentAnimation(), "out");  // a new selection waits for "out" to end
    int frames = 0;
    while (!keeper->ui->disabled && frames++ < 200) keeper->update();
    EXPECT_TRUE(keeper->ui->disabled);
    keeper->update();
    EXPECT_FALSE(keeper->ui->disabled);
}

// The currency beside a price is the priced good's, in the very frame the
// price is drawn: a diamond beside a diamond good's price, a coin beside a
// coin good's; none beside a refusal.
TEST_F(ShopKeeperTest, TheBoxDrawsTheCurrencyOfTheGoodWhosePriceItShows) {
    // Which currency picture a frame of the keeper drew: "coin", "diamond"
    // or "none", told by the atlas corners its triangles were cut from.
    auto frame = [&] {
        keeper->update();
        Main::CANVAS->graphics.clear();
        keeper->draw();
        auto drew = [&](const char* region) {
            const auto r = keeper->ui->atlas->findRegion(region);
            EXPECT_TRUE(r) << region;
            if (!r) return false;
            bool first = false, last = false;
            for (const auto& command : Main::CANVAS->graphics.commands()) {
                for (const auto& v : command.vertices) {
                    first |= std::abs(v.u - r->u) < 1e-4 && std::abs(v.v - r->v) < 1e-4;
                    last |= std::abs(v.u - r->u2) < 1e-4 && std::abs(v.v - r->v2) < 1e-4;
                }
            }
            return first && last;
        };
        const bool coin = drew("shopuicoin"), diamond = drew("shopuidiamond");
        Main::CANVAS->graphics.clear();
        return coin && !diamond ? std::string("coin") : diamond && !coin ? std::string("diamond") : std::string("none");
    };
    auto settle = [&](int n) {
        for (int i = 0; i < n; ++i) frame();
    };
    const Float item3 = keeper->rig->getBonePosition("item3")->x;

    standAt(item1);  // Small HP Potion, 30 coins
    settle(30);
    ASSERT_FALSE(keeper->ui->disabled);
    EXPECT_EQ(frame(), "coin");
    standAt(item3);  // Diamond One, 1 diamond
    EXPECT_EQ(frame(), "diamond") << "the first frame the diamond good is priced";
    EXPECT_EQ(keeper->currentItem->diamondCost, 1);
    standAt(item1);
    EXPECT_EQ(frame(), "coin");

    // Refused for want of a diamond: the message stands alone on the box
    // from its first frame; once it is over the price comes back with its
    // diamond.
    Quests::DIAMONDS = 0;
    standAt(item3);
    settle(2);
    holdA(true);
    EXPECT_EQ(frame(), "none");
    ASSERT_EQ(keeper->rig->currentAnimation(), "cantafford");
    holdA(false);
    std::string back;
    int frames = 0;
    while (keeper->rig->currentAnimation() == "cantafford" && frames++ < 300) back = frame();
    EXPECT_EQ(back, "diamond") << "the frame the message ends";
}

TEST_F(ShopKeeperTest, AKeeperWithoutASkeletonOffersNothingAndSaysSoOnce) {
    auto bare = makeKeeper("");
    EXPECT_EQ(bare->rig, nullptr);
    standAt(1000);
    for (int i = 0; i < 3; ++i) bare->update();
    bare->draw();
    EXPECT_EQ(bare->currentItem, nullptr);
    int said = 0;
    for (const auto& line : traces) said += line.find("the shop offers nothing") != std::string::npos;
    EXPECT_EQ(said, 1);
}

// An install that lacks the keeper's skeleton or the box's: the counter
// stands inert, sells nothing, and the trace names the skeleton missing.
TEST_F(ShopKeeperTest, ACounterWithoutItsKeeperOrBoxSkeletonSellsNothingAndSaysWhatIsMissing) {
    auto& profile = *player->playerProfile;
    Sprites::clear(keeper->index);  // only the counter under test serves
    for (const char* skeleton : {"shopkeeper", "shopbox"}) {
        SCOPED_TRACE(skeleton);
        withoutSkeleton(skeleton);
        traces.clear();
        keeper = makeKeeper("shopkeeper");
        profile.coins = 100;
        standAt(item1);
        frames(2);
        press();
        press();
        keeper->draw();
        EXPECT_EQ(keeper->currentItem, nullptr);
        EXPECT_EQ(profile.coins, 100);
        EXPECT_EQ(countInTable<ItemToBag>(), 0);
        int named = 0;
        for (const auto& line : traces) {
            named += line.find("\"" + std::string(skeleton) + "\"") != std::string::npos &&
                     line.find("stands inert") != std::string::npos;
        }
        EXPECT_EQ(named, 1);
        Sprites::clear(keeper->index);
        ASSERT_TRUE(Assets::init());
    }
}

// A purchase leaves the player's choice of item in hand: only a player with
// nothing in hand (the empty diamond slot) takes up what he bought.
TEST_F(ShopKeeperTest, ABoughtGoodDoesNotTakeTheSelectionFromTheItemInHand) {
    constexpr Int KEPT = 0;  // the item in hand before the purchase stays
    struct Case {
        const char* what;
        Int turn;          // the backpack turned this way from the bombs
        const char* spot;  // the good's bone
        Int inHand;        // item id in hand after, or KEPT
    };
    const Case cases[] = {
        {"a potion bought with the bomb in hand", 0, "item1", KEPT},
        {"a bomb bought with a potion in hand", 1, "item2", KEPT},
        {"a diamond good bought with an empty hand", -1, "item3", Inventory::ITEM_DIAMOND_ONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& profile = *player->playerProfile;
        profile.coins = 500;
        Quests::DIAMONDS = 1;
        if (profile.potions.empty()) player->inventory->giveInventoryItem(Inventory::ITEM_POTION_HEALTH_LARGE, 1);
        player->inventory = std::make_shared<Inventory>(player->playerProfile);
        player->inventory->changeItemCategory(c.turn);
        ASSERT_TRUE(player->inventory->CURRENT_ITEM);
        const Int before = player->inventory->CURRENT_ITEM->item;
        const Int category = player->inventory->selectedCategory;
        standAt(keeper->rig->getBonePosition(c.spot)->x);
        holdA(false);
        keeper->update();
        press();
        ASSERT_TRUE(player->inventory->CURRENT_ITEM);
        EXPECT_EQ(player->inventory->CURRENT_ITEM->item, c.inHand == KEPT ? before : c.inHand);
        EXPECT_EQ(player->inventory->selectedCategory, category);
        if (c.inHand == KEPT) { EXPECT_NE(before, Inventory::ITEM_EMPTY); }
    }
    EXPECT_EQ(Quests::DIAMONDS, 0) << "the diamond good was bought";
}

}  // namespace
