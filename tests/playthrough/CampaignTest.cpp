// The campaign played in order by key input alone, from a new game at the
// title of an empty user folder; no save is written by hand, each step starts
// where the one before left the game. This case is the first of the chain:
// the forest and Treevale (area 1), from the tutorial to the tree boss's fight
// and the cage scene after it.
//
// The road: the tutorial; the lighthouse (the granny's talk shows Green Acre
// and Treevale, the guide's hat lies on the way out); 1-1; Treevale's first talks (the arrival, the mailman's
// welcome, the old man's call, the stamp errand, the farmer's pig); 1-2 with
// the farmer behind (the stamp, the pig); Treevale again (the stamp
// delivered, the old man's magazines, the farmer's thanks); 1-3, whose top
// sends the player back to the lighthouse; the lit lighthouse (the fox's
// potion, the granny's ransom note, which shows the old tree and 1-5); the
// girl's berries; 1-4 and 1-5; the old tree's ruby box, filled with the five
// rubies of the forest's sets, the villain's bomb, the fight and the cage
// scene. The level sets are played by the level runner along the routes the
// route search finds for them.
//
// A forest set whose maps are not shipped is gone round, which is said once
// on standard output ("campaign: not played: ...").
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "bosses/Arena_Director.h"
#include "bosses/Boss_treevale.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/PlayerProfile.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/LevelRunner.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "quests/Conversation.h"
#include "quests/NPC.h"
#include "quests/Quests.h"
#include "quests/ShopKeeper.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int PLACE_TREEVALE = 901;
constexpr Int PLACE_TREE_BOSS = 922;
constexpr Int PLACE_LIGHTHOUSE = 903;
constexpr Int PLACE_SHOP = 902;
constexpr Int PLACE_ARENA_TOWN = 904;
// A level set's maps are place 0 of the forest.
constexpr Int PLACE_FOREST = 0;
constexpr Int FOREST = 1;
constexpr Int FOREST_SETS = 5;
constexpr Int RUBY_BOX = 5;
// Frames the tree's fight may take: six turns of its cycle.
constexpr Int FIGHT_LIMIT = 6 * 1210;

class Campaign : public PlayTest {
protected:
    PlayerSteps steps{play};
    // The runner fights the foes on its ground and picks up their orbs, as
    // a player who earns experience does.
    LevelRunner runner{play};
    // The forest's sets by number, their routes searched.
    std::map<Int, std::vector<LevelRunner::MapRun>> forest;
    std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();

    Campaign() { runner.fighting = true; }

    // The player's level (one more than its level-ups) and experience, as
    // it enters a part of the road.
    static void entering(const std::string& part) {
        auto profile = Main::player1;
        const Int level = profile ? 1 + profile->level_life + profile->level_strength + profile->level_rock : 1;
        std::printf("campaign: entering %s at level %d (health level %d, sword level %d), experience %d of %.0f, "
                    "%d coins\n",
                    part.c_str(), level, profile ? profile->level_life : 0, profile ? profile->level_strength : 0,
                    PlayerProfile::xp, PlayerProfile::targetXP, profile ? profile->coins : 0);
        std::fflush(stdout);
    }

    // One step of the road, named in every failure inside it; true when the
    // road goes on. Its frames and wall-clock seconds are printed as it ends.
    bool road(const std::string& step, const std::function<void()>& body) {
        if (HasFatalFailure()) return false;
        const Int frame = play.frameCount();
        {
            SCOPED_TRACE("the campaign's step: " + step);
            body();
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("campaign: %s: %d frames, at %.0f s\n", step.c_str(), play.frameCount() - frame, seconds);
        std::fflush(stdout);
        return !HasFatalFailure();
    }

    static void notPlayed(const std::string& what) {
        std::printf("campaign: not played: %s\n", what.c_str());
        std::fflush(stdout);
    }

    static std::string setName(Int set) { return "1-" + std::to_string(set); }

    // Back out of the town onto the world map, by its left edge.
    void leaveForTheWorldMap(Int town) {
        ASSERT_TRUE(steps.leaveTown(town, -1, 0, "out of the town's left edge"));
        ASSERT_TRUE(play.until(PlayerSteps::onWorldMap, 30 * SECONDS, "the world map"));
    }

    void intoTreevale() {
        ASSERT_TRUE(steps.enterMapLocation("treevale", PLACE_TREEVALE, 60 * SECONDS));
    }

    // From Treevale's street up to the shop, the goods bought one by one,
    // and back down to the street.
    void shopFor(const std::vector<Int>& goods) {
        auto p = steps.player();
        ASSERT_NE(p, nullptr);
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
            ASSERT_TRUE(steps.buy(good));
        }
        // A good of a kind the bag holds none of (a potion drunk on the way
        // since the last visit) is looked up first: the game traces it.
        play.expectedErrors("NULL ITEM!");
        std::printf("campaign: the shop: %d small potions carried, %d coins left\n",
                    PlayerSteps::carried(Inventory::ITEM_POTION_HEALTH_SMALL),
                    PlayerSteps::player()->playerProfile->coins);
        ASSERT_TRUE(steps.walkTo(steps.player()->x, 2000, 40, 10 * SECONDS, "the way down to Treevale",
                                 [] { return !PlayDriver::inPlace(PLACE_SHOP); }));
        ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(PLACE_TREEVALE) && PlayerSteps::player(); }, 30 * SECONDS,
                               "back in Treevale"));
    }

    // From Treevale's street into the arena, its rounds fought as long as
    // the player wins them (a small potion drunk when the health runs low),
    // and back up to the street: through the door the last round opens, or
    // led out after a lost round.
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
        if (director->end) {
            while (PlayerSteps::inArena() && play.frameCount() - start < 270 * SECONDS && !play.exited())
                steps.walkToward(Map::columnToX(Map::width), 0);
        }
        ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(PLACE_ARENA_TOWN) && PlayerSteps::player(); },
                               30 * SECONDS, "back in the arena town"));
        ASSERT_TRUE(steps.walkTo(steps.player()->x, -2000, 40, 10 * SECONDS, "the edge up to Treevale",
                                 [] { return !PlayDriver::inPlace(PLACE_ARENA_TOWN); }));
        ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(PLACE_TREEVALE) && PlayerSteps::player(); }, 30 * SECONDS,
                               "back in Treevale"));
    }

    void talkThrough(const std::string& who) {
        ASSERT_TRUE(steps.talkTo(who));
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, who + "'s talk"));
    }

    // A forest set from its world-map location to its ruby's results panel
    // and back onto the world map: every map finished by the runner, the
    // set's location marked done.
    void playForestSet(Int set) {
        auto& maps = forest[set];
        ASSERT_TRUE(steps.enterMapLocation(std::to_string(100 + set), PLACE_FOREST, 60 * SECONDS));
        entering(setName(set));
        const Int deaths = Game::gameDeaths;
        ASSERT_TRUE(runner.playSet(maps, false));
        for (const auto& map : maps) {
            EXPECT_TRUE(map.result.finished) << map.entry.name << ": " << map.failure;
        }
        EXPECT_EQ(PlayDriver::quest("LEVEL_" + std::to_string(100 + set)), 1) << "the ruby of " << setName(set);
        auto profile = Main::player1;
        std::printf("campaign: %s: %d deaths, %d kills so far; experience %d of %.0f, health level %d, sword level %d, %d coins, "
                    "%d rubies\n",
                    setName(set).c_str(), Game::gameDeaths - deaths, Game::gameKills, PlayerProfile::xp, PlayerProfile::targetXP,
                    profile ? profile->level_life : 0, profile ? profile->level_strength : 0,
                    profile ? profile->coins : 0, Quests::CURRENT_RUBIES);
    }

    // The set is on the road when its maps ship; else the road goes round it.
    bool setShipped(Int set) {
        if (!forest[set].empty()) return true;
        notPlayed(setName(set) + ": its maps are not shipped yet");
        return false;
    }
};

}  // namespace

TEST_F(Campaign, ForestFromANewGameToTheTreeBoss) {
    // The routes are searched before the program starts (the search uses the
    // level grid as its scratch).
    for (Int set = 1; set <= FOREST_SETS; ++set) {
        forest[set] = LevelRunner::shippedSet(FOREST, set);
        LevelRunner::searchRoutes(play, forest[set], false);
        for (const auto& map : forest[set]) ASSERT_TRUE(map.route.found) << map.entry.name << ": " << map.failure;
    }

    road("a new game into the tutorial", [&] { newGameIntoTheTutorial(); });
    road("the tutorial", [&] {
        steps.playTutorial(10 * 60 * SECONDS);
        ASSERT_EQ(PlayDriver::quest("TUTORIAL0"), 4);
    });
    road("the lighthouse", [&] {
        ASSERT_TRUE(steps.hatToTheWorldMap());
        EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE"), 1);
    });
    road("1-1 Green Acre", [&] { playForestSet(1); });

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
    road("1-2 Forest Road", [&] {
        playForestSet(2);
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
        leaveForTheWorldMap(PLACE_TREEVALE);
    });
    road("1-3 Mossy Hollow", [&] {
        playForestSet(3);
        EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE"), 3) << "the lit lighthouse seen from the hollow's top";
    });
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
    if (setShipped(4)) {
        road("1-4 Berry Thicket", [&] {
            playForestSet(4);
            EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_COLLECT"), 2) << "the three berries";
        });
        road("Treevale, the berries brought", [&] {
            intoTreevale();
            talkThrough("girl");
            ASSERT_EQ(PlayDriver::quest("QUEST_TREEVALE_GIRL"), 2);
            // Potions for the old tree: the small ones the coins pay for, up
            // to three (the large one is sold only once Diamond One is).
            shopFor({Inventory::ITEM_POTION_HEALTH_SMALL, Inventory::ITEM_POTION_HEALTH_SMALL,
                     Inventory::ITEM_POTION_HEALTH_SMALL});
            leaveForTheWorldMap(PLACE_TREEVALE);
        });
    }
    if (setShipped(5)) road("1-5 Rootwood", [&] { playForestSet(5); });

    road("the old tree", [&] {
        ASSERT_TRUE(steps.enterMapLocation("treevale_boss", PLACE_TREE_BOSS, 60 * SECONDS));
        entering("the old tree");
        ASSERT_TRUE(steps.fillTheRubyBox(RUBY_BOX));
        ASSERT_TRUE(steps.villainWakesTheTree());
        const Int deaths = Game::gameDeaths;
        const Int potions = PlayerSteps::carried(Inventory::ITEM_POTION_HEALTH_SMALL);
        const Int start = play.frameCount();
        ASSERT_TRUE(steps.fellTheTree(FIGHT_LIMIT));
        auto p = PlayerSteps::player();
        std::printf("campaign: the old tree felled in %d frames on try %d, %d potions drunk, %.0f health left\n",
                    play.frameCount() - start, Game::gameDeaths - deaths + 1,
                    potions - PlayerSteps::carried(Inventory::ITEM_POTION_HEALTH_SMALL), p ? double(p->hp) : 0.0);
        ASSERT_TRUE(steps.cageSceneToTheEscape());
    });
    if (HasFailure()) return;
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_RUBY_BOX"), RUBY_BOX);
    for (Int set = 1; set <= FOREST_SETS; ++set) {
        if (!forest[set].empty()) {
            EXPECT_EQ(PlayDriver::quest("LEVEL_" + std::to_string(100 + set)), 1);
        }
    }
}
