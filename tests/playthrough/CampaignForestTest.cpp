// The campaign chain's links through the forest and Treevale (area 1), from
// the title's new game to the tree boss's cage scene, which leaves for the
// pirate escape. Four links, each from the save the one before it kept:
//
//   FromANewGameToTreevale      the tutorial; the lighthouse (the granny's
//                               talk shows Green Acre and Treevale, the
//                               guide's hat on the way out); 1-1; Treevale's
//                               first talks (the arrival, the mailman's
//                               welcome, the old man's call, the stamp
//                               errand, the farmer's pig)       -> treevale
//   ForestRoadTheArenaAndMossyHollow
//                               1-2 with the farmer behind (the stamp, the
//                               pig); Treevale again (the stamp delivered,
//                               the old man's magazines, the farmer's
//                               thanks); a potion bought and the arena's
//                               first round won; 1-3, whose top sends the
//                               player back to the lighthouse  -> mossy-hollow
//   TheLitLighthouseBerryThicketAndRootwood
//                               the lit lighthouse (the fox's potion, the
//                               granny's ransom note, which shows the old
//                               tree and 1-5); the girl's berries; 1-4 and
//                               the berries brought; 1-5         -> rootwood
//   TheOldTreeToTheEscape       potions bought in Treevale; the old tree's
//                               ruby box filled with the forest's five
//                               rubies, the villain's bomb, the fight and
//                               the cage scene, to the escape   -> old-tree
//
// A link that ends on the world map quits to the title there, as a player
// who stops would; the next continues from the title. The save keeps no bag
// (the game's save holds the quest table, the token's place and six numbers
// of the player), so potions are bought in the link that drinks them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "bosses/Arena_Director.h"
#include "bosses/Boss_treevale.h"
#include "bosses/RubyBox.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/PlayerProfile.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/CampaignLink.h"
#include "quests/Conversation.h"
#include "quests/NPC.h"
#include "quests/Quests.h"
#include "quests/ShopKeeper.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace play_campaign_forest_test {

namespace {

constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int PLACE_TREEVALE = 901;
constexpr Int PLACE_TREE_BOSS = 922;
constexpr Int PLACE_LIGHTHOUSE = 903;
constexpr Int PLACE_SHOP = 902;
constexpr Int PLACE_ARENA_TOWN = 904;
constexpr Int FOREST = 1;
constexpr Int FOREST_SETS = 5;
// The tree's ruby box takes the forest's five rubies; the tree falls to
// 20 blows.
constexpr Int RUBY_BOX = 5;
constexpr Int TREE_BLOWS = 20;
// Frames the tree's fight may take: six turns of its cycle.
constexpr Int FIGHT_LIMIT = 6 * 1210;
// Potions bought for the old tree: the small ones the coins pay for, up to
// three (the large one is sold only once Diamond One is).
constexpr Int TREE_POTIONS = 3;

class CampaignForest : public CampaignLink {
protected:
    // Back out of the town onto the world map, by its left edge.
    void leaveForTheWorldMap(Int town) {
        ASSERT_TRUE(steps.leaveTown(town, -1, 0, "out of the town's left edge"));
        ASSERT_TRUE(play.until(PlayerSteps::onWorldMap, 30 * SECONDS, "the world map"));
    }

    void intoTreevale() { ASSERT_TRUE(steps.enterMapLocation("treevale", PLACE_TREEVALE, 60 * SECONDS)); }

    // From Treevale's street (away from the side edges, whose tops lead out
    // to the world map) up to the shop, the goods bought one by one while
    // the coins last, and back down to the street.
    void shopFor(const std::vector<Int>& goods) {
        auto p = steps.player();
        ASSERT_NE(p, nullptr);
        auto mailman = NPC::getNPCByName("mailman");
        ASSERT_NE(mailman, nullptr);
        ASSERT_TRUE(steps.walkTo(mailman->x, p->z, 80, 20 * SECONDS, "the street"));
        ASSERT_TRUE(steps.walkTo(p->x, -2000, 40, 20 * SECONDS, "the edge up to the shop",
                                 [] { return !PlayDriver::inPlace(PLACE_TREEVALE); }));
        ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(PLACE_SHOP) && PlayerSteps::player(); }, 30 * SECONDS,
                               "the shop"));
        for (Int good : goods) {
            auto keeper = PlayerSteps::nearest<ShopKeeper>();
            ASSERT_NE(keeper, nullptr);
            Int price = 0;
            for (const auto& offered : keeper->items) {
                if (offered->item == good) price = offered->cost;
            }
            if (PlayerSteps::player()->playerProfile->coins < price) break;
            const bool firstOfItsKind = PlayerSteps::carried(good) == 0;
            ASSERT_TRUE(steps.buy(good));
            // The bag's first of a kind (again, once the last was drunk in
            // the arena) is looked for before it is given.
            if (firstOfItsKind) play.expectedErrors("NULL ITEM!");
        }
        // A good of a kind the bag holds none of (a potion drunk on the way
        // since the last visit) is looked up first: the game traces it.
        play.expectedErrors("NULL ITEM!");
        std::printf("campaign: the shop: %d small potions carried, %d coins left\n",
                    PlayerSteps::carried(Inventory::ITEM_POTION_HEALTH_SMALL),
                    PlayerSteps::player()->playerProfile->coins);
        ASSERT_TRUE(steps.walkTo(steps.player()->x, 2000, 40, 10 * SECONDS, "the way down to Treevale",
                                 [] { return !PlayDriver::inPlace(PLACE_SHOP); }));
        ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(PLACE_TREEVALE) && PlayerSteps::player(); },
                               30 * SECONDS, "back in Treevale"));
    }

    // From Treevale's street into the arena, its rounds fought as long as
    // the player wins them (a small potion drunk when the health runs low),
    // and back up to the street: through the door the last round opens, or
    // led out after a lost round. The first round must be won.
    void arenaRounds() {
        ASSERT_TRUE(steps.enterTheArenaFromTreevale());
        auto director = PlayerSteps::nearest<Arena_Director>();
        ASSERT_NE(director, nullptr);
        const Int start = play.frameCount();
        while (PlayerSteps::inArena() && !director->lost && play.frameCount() - start < 240 * SECONDS &&
               !play.exited()) {
            if (!steps.arenaMove(director, 6, true)) break;
        }
        if (director->end) std::printf("campaign: the arena: its %zu rounds won\n", director->rounds.size());
        else std::printf("campaign: the arena: round %d lost\n", director->currentRound + 1);
        std::fflush(stdout);
        EXPECT_TRUE(director->end || director->currentRound >= 1)
            << "the arena's first round was not won; " << PlayDriver::where();
        if (director->end) {
            // The last round's orbs may still fill the bar on the way out.
            while (PlayerSteps::inArena() && play.frameCount() - start < 270 * SECONDS && !play.exited()) {
                if (Game::levelup) PlayerSteps::answerLevelUp(play);
                else steps.walkToward(Map::columnToX(Map::width), 0);
            }
        }
        ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(PLACE_ARENA_TOWN) && PlayerSteps::player(); },
                               30 * SECONDS, "back in the arena town"));
        ASSERT_TRUE(steps.walkTo(steps.player()->x, -2000, 40, 10 * SECONDS, "the edge up to Treevale",
                                 [] { return !PlayDriver::inPlace(PLACE_ARENA_TOWN); }));
        ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(PLACE_TREEVALE) && PlayerSteps::player(); },
                               30 * SECONDS, "back in Treevale"));
    }
};

}  // namespace

TEST_P(CampaignForest, FromANewGameToTreevale) {
    auto greenAcre = searchedSet(FOREST, 1);
    if (HasFailure()) return;

    road("a new game into the tutorial", [&] { newGameIntoTheTutorial(); });
    road("the tutorial", [&] {
        steps.playTutorial(10 * 60 * SECONDS);
        ASSERT_EQ(PlayDriver::quest("TUTORIAL0"), 4);
    });
    road("the lighthouse", [&] {
        ASSERT_TRUE(steps.hatToTheWorldMap());
        EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE"), 1);
    });
    road("1-1 Green Acre", [&] { playLevelSet(greenAcre); });
    road("Treevale, the first visit", [&] {
        intoTreevale();
        ASSERT_TRUE(play.until([] { return Conversation::inConversation; }, 3 * SECONDS, "the arrival talk"));
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the arrival talk"));
        talkThrough("mailman");
        ASSERT_EQ(PlayDriver::quest("QUEST_TREEVALE"), 2) << "the mailman's welcome";
        ASSERT_TRUE(steps.walkIntoTheCall("the old man"));
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the old man's welcome"));
        ASSERT_EQ(PlayDriver::quest("QUEST_TREEVALE_OLDMAN"), 1);
        talkThrough("mailman");
        ASSERT_EQ(PlayDriver::quest("QUEST_TREEVALE_OLDMAN"), 2) << "the stamp errand";
        talkThrough("farmer");
        talkThrough("farmer");
        ASSERT_EQ(PlayDriver::quest("QUEST_TREEVALE_FARMER"), 1) << "the farmer's pig";
        leaveForTheWorldMap(PLACE_TREEVALE);
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("treevale");
}

TEST_P(CampaignForest, ForestRoadTheArenaAndMossyHollow) {
    auto forestRoad = searchedSet(FOREST, 2);
    auto mossyHollow = searchedSet(FOREST, 3);
    if (HasFailure()) return;

    road("continued", [&] { continueFrom("treevale"); });
    road("1-2 Forest Road", [&] {
        playLevelSet(forestRoad);
        EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_OLDMAN"), 3) << "the stamp";
        EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_FARMER"), 2) << "the pig";
    });
    road("Treevale, the stamp and the pig home", [&] {
        intoTreevale();
        talkThrough("mailman");
        ASSERT_EQ(PlayDriver::quest("QUEST_TREEVALE_OLDMAN"), 4);
        talkThrough("old_man");
        ASSERT_TRUE(steps.answerTheWheel(KeyCodes::LEFT));
        ASSERT_TRUE(play.until([] { return Game::optionwheel == nullptr && Conversation::inConversation; },
                               5 * SECONDS, "the old man's thanks"));
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the old man's thanks"));
        ASSERT_TRUE(steps.questBanner());
        ASSERT_EQ(PlayDriver::quest("QUEST_TREEVALE_OLDMAN"), 6);
        talkThrough("farmer");
        ASSERT_EQ(PlayDriver::quest("QUEST_TREEVALE_FARMER"), 3) << "the farmer's thanks";
    });
    // The arena is meant after 1-2, with a potion bought first.
    road("Treevale's shop and arena", [&] {
        shopFor({Inventory::ITEM_POTION_HEALTH_SMALL});
        entering("the arena");
        arenaRounds();
        // A player led out after a lost round, still short of the level
        // Mossy Hollow is made for, goes back in for the experience, as a
        // player would.
        if (HasFatalFailure() || mossyHollow.empty() || !mossyHollow.front().view) return;
        const RunnerNotes& notes = mossyHollow.front().view->notes;
        auto level = [] {
            auto p = Main::player1;
            return p ? p->level_life + p->level_strength + p->level_rock : 0;
        };
        for (int again = 0; again < 3 && level() < notes.healthLevel + notes.swordLevel + notes.rockLevel; ++again) {
            entering("the arena again");
            arenaRounds();
            if (HasFatalFailure()) return;
        }
        leaveForTheWorldMap(PLACE_TREEVALE);
    });
    road("1-3 Mossy Hollow", [&] {
        playLevelSet(mossyHollow);
        EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE"), 3) << "the lit lighthouse seen from the hollow's top";
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    // The arena's later rounds are won or lost as the fight goes (its whole
    // win opens the port's arena, which the forest does not need).
    endAs("mossy-hollow", {"QUEST_ARENAS", "LEVEL_PORT_ARENA"});
}

TEST_P(CampaignForest, TheLitLighthouseBerryThicketAndRootwood) {
    auto berryThicket = searchedSet(FOREST, 4);
    auto rootwood = searchedSet(FOREST, 5);
    if (HasFailure()) return;

    road("continued", [&] { continueFrom("mossy-hollow"); });
    road("the lit lighthouse", [&] {
        ASSERT_TRUE(steps.enterMapLocation("lighthouse", PLACE_LIGHTHOUSE, 60 * SECONDS));
        ASSERT_TRUE(play.until([] { return Conversation::inConversation; }, 5 * SECONDS, "the fox's call"));
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the fox's talk"));
        // The fox's value is set as its talk's end runs.
        ASSERT_TRUE(play.until([] { return PlayDriver::quest("QUEST_LIGHTHOUSE_FOX") == 2; }, 5 * SECONDS,
                               "the fox's potion"));
        ASSERT_TRUE(play.until([] { return PlayerSteps::carried(Inventory::ITEM_POTION_INVINCIBLE) == 1; },
                               10 * SECONDS, "the fox's potion in the bag"));
        play.expectedErrors("NULL ITEM!");  // the bag's first potion of its kind
        auto granny = NPC::getNPCByName("granny");
        ASSERT_NE(granny, nullptr);
        ASSERT_TRUE(steps.walkTo(granny->x - 150, granny->z, 40, 10 * SECONDS, "the granny"));
        ASSERT_TRUE(play.until(
            [this] {
                play.press(PlayerSteps::TALK);
                return Conversation::inConversation;
            },
            5 * SECONDS, "the granny's talk"));
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the granny's talk"));
        ASSERT_TRUE(steps.readTheNote());
        ASSERT_EQ(PlayDriver::quest("QUEST_TREEVALE"), 4);
        ASSERT_TRUE(steps.walkOutToTheMap(KeyCodes::LEFT, 60 * SECONDS, "the world map"));
    });
    road("Treevale, the girl's berries", [&] {
        intoTreevale();
        talkThrough("girl");
        ASSERT_EQ(PlayDriver::quest("QUEST_TREEVALE_GIRL"), 1);
        EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_COLLECT"), 1);
        leaveForTheWorldMap(PLACE_TREEVALE);
    });
    road("1-4 Berry Thicket", [&] {
        playLevelSet(berryThicket);
        EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_COLLECT"), 2) << "the three berries";
    });
    road("Treevale, the berries brought", [&] {
        intoTreevale();
        talkThrough("girl");
        ASSERT_EQ(PlayDriver::quest("QUEST_TREEVALE_GIRL"), 2);
        leaveForTheWorldMap(PLACE_TREEVALE);
    });
    road("1-5 Rootwood", [&] { playLevelSet(rootwood); });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("rootwood");
    if (HasFailure()) return;
    for (Int set = 1; set <= FOREST_SETS; ++set) EXPECT_EQ(PlayDriver::quest("LEVEL_10" + std::to_string(set)), 1);
    EXPECT_EQ(Quests::CURRENT_RUBIES, RUBY_BOX) << "the forest's rubies for the old tree's box";
}

// The old tree from the world map: the rubies given to its box one press
// at a time, the villain's talk and his bomb that wakes the tree, the fight
// through the tree's cycle to its last blow (out of reach of the fists and
// roots while it attacks, treelings that come near cut down, in at the tree
// while it lies open), and the cage scene that leaves for the escape. Its
// kept save is the one the game writes as the old tree is left.
TEST_P(CampaignForest, TheOldTreeToTheEscape) {
    road("continued", [&] { continueFrom("rootwood"); });
    road("Treevale's shop, potions for the old tree", [&] {
        intoTreevale();
        std::vector<Int> potions(TREE_POTIONS, Inventory::ITEM_POTION_HEALTH_SMALL);
        shopFor(potions);
        leaveForTheWorldMap(PLACE_TREEVALE);
    });
    road("the old tree", [&] {
        ASSERT_TRUE(steps.enterMapLocation("treevale_boss", PLACE_TREE_BOSS, 60 * SECONDS));
        entering("the old tree");
        ASSERT_NE(RubyBox::getInstance(), nullptr) << PlayDriver::where();
        auto boss = Boss_treevale::getInstance();
        ASSERT_NE(boss, nullptr);
        EXPECT_FALSE(boss->activated) << "the tree sleeps behind its box";
        ASSERT_TRUE(steps.fillTheRubyBox(RUBY_BOX));
        EXPECT_EQ(Quests::QUEST_TREEVALE_RUBY_BOX, RUBY_BOX);
        EXPECT_EQ(Quests::CURRENT_RUBIES, 0);
        ASSERT_TRUE(steps.villainWakesTheTree());
        const Int deaths = Game::gameDeaths;
        const Int potions = PlayerSteps::carried(Inventory::ITEM_POTION_HEALTH_SMALL);
        const Int start = play.frameCount();
        const bool felled = steps.fellTheTree(FIGHT_LIMIT);
        // Blows land only while it lies open, one point each.
        ASSERT_LT(boss->hp, TREE_BLOWS) << "no blow landed; " << PlayDriver::where();
        ASSERT_TRUE(felled);
        EXPECT_EQ(boss->state, Sprites::STATE_DEFEATED);
        EXPECT_EQ(boss->hp, 0);
        auto p = PlayerSteps::player();
        std::printf("campaign: the old tree felled in %d frames on try %d, %d potions drunk, %.0f health left\n",
                    play.frameCount() - start, Game::gameDeaths - deaths + 1,
                    potions - PlayerSteps::carried(Inventory::ITEM_POTION_HEALTH_SMALL), p ? double(p->hp) : 0.0);
        // The cage drops; walking up to it starts the scene, which ends by
        // leaving for the escape.
        ASSERT_TRUE(steps.cageSceneToTheEscape());
    });
    endAs("old-tree");
    if (HasFailure()) return;
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_RUBY_BOX"), RUBY_BOX);
    EXPECT_EQ(PlayDriver::quest("CURRENT_RUBIES"), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CampaignForest, ::testing::Values(1, 2, 3), CampaignLink::seedName);

}  // namespace play_campaign_forest_test
