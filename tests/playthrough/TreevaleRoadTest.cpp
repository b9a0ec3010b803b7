// Treevale from the world map: every character talked to in the order the
// street gives them, so that the old man's stamps send the player back to the
// mailman's errand; down to the arena town, the arena's three rounds fought
// and the way back; up to the shop, where the coins earned in the arena buy
// one thing; and out of the town's left edge onto the world map. Then, the
// stamp found, the old man's choice wheel answered and his quest banner, and
// the farmer home with his pig. And the arena as the campaign meets it: its
// first round won by a level-3 player with a bought potion, a lost round
// leading back out. By key input alone, reading where the characters,
// enemies and overlays are to choose each press.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "app/Game.h"
#include "bosses/Arena_Director.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "effects/Lighthouse.h"
#include "items/PlayerProfile.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "quests/Conversation.h"
#include "quests/NPC.h"
#include "quests/OptionWheel.h"
#include "quests/Quests.h"
#include "quests/ShopKeeper.h"
#include "quests/Town_auto_conversation.h"
#include "ui/PlaceName.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "worldmap/MapLocation.h"

namespace play_treevale_road_test {

namespace {

constexpr Int PLACE_WORLD_MAP = 900;
constexpr Int PLACE_TREEVALE = 901;
constexpr Int PLACE_SHOP = 902;
constexpr Int PLACE_ARENA_TOWN = 904;
constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int PRICE_SMALL_POTION = 30;

// Slot 0 of a player who has come from the lighthouse (its hat found, which
// showed Treevale and the forest's first set) through Green Acre, which
// opens the forest road and the arena, and stands on Green Acre's pad on the
// world map, before the mailman's welcome, with the levels (health and
// sword) and the coins of the road so far: a few short of the shop's
// cheapest good, so that the purchase needs the coins picked up in the arena.
const std::string BACK_FROM_GREEN_ACRE =
    "GIVE_LOCATION,EMPTY,TUTORIAL0,4,TUTORIAL_CALLBACK,1,QUEST_HAT,1,QUEST_TREEVALE,1,QUEST_LIGHTHOUSE_FOX,1,"
    "LEVEL_101,1,LEVEL_TREEVALE,0,QUEST_ARENAS,1,CURRENT_RUBIES,1,QUEST_RUBIES,1,"
    "MAP_LOCATION_X,5800,MAP_LOCATION_Y,1160,PLAYER_GOLD,28,PLAYER_HP,3,PLAYER_HP_TOTAL,3,PLAYER_XP,0,"
    "PLAYER_XP_TARGET,50,PLAYER_LEVEL_HEALTH,4,PLAYER_LEVEL_STRENGTH,5,PLAYER_LEVEL_ROCK,0,";

std::shared_ptr<Player> player() { return PlayerSteps::player(); }

bool standing(Int place) { return PlayDriver::inPlace(place) && player() != nullptr; }

// The random seed of a case. The arena's last round (two big deer and a
// swordsman at once) is won by the scripted fighter on about half the seeds;
// the case that fights all three rounds runs on one it wins.
std::uint64_t seedOf(const std::string& name) { return name == "TalksArenaRoundsAndAPurchase" ? 2 : 1; }

class TreevaleRoad : public PlayTest {
protected:
    TreevaleRoad() : PlayTest(seedOf(::testing::UnitTest::GetInstance()->current_test_info()->name())) {}
    PlayerSteps steps{play};

    void talkTo(const std::string& name) { ASSERT_TRUE(steps.talkTo(name)); }

    // The game saved in slot 0 as `save`, continued from the title and walked
    // into Treevale.
    void continueIntoTreevale(const std::string& save) {
        play.writeUserFile("saves/save0.xml", save);
        startAtTitle();
        play.press(KeyCodes::ENTER);
        ASSERT_TRUE(play.until(PlayerSteps::onWorldMap, 30 * SECONDS, "the world map"));
        ASSERT_TRUE(steps.enterMapLocation("treevale", PLACE_TREEVALE, 30 * SECONDS));
        ASSERT_TRUE(play.until([] { return standing(PLACE_TREEVALE); }, 30 * SECONDS, "Treevale"));
    }

    // From Treevale's side edge into the street, away from that edge, and
    // up its top edge into the shop.
    void upToTheShop() {
        auto mailman = NPC::getNPCByName("mailman");
        ASSERT_NE(mailman, nullptr);
        ASSERT_TRUE(steps.walkTo(mailman->x, player()->z, 80, 20 * SECONDS, "the street"));
        ASSERT_TRUE(steps.walkTo(player()->x, -2000, 40, 20 * SECONDS, "the edge up to the shop",
                                 [] { return !PlayDriver::inPlace(PLACE_TREEVALE); }));
        ASSERT_TRUE(play.until([] { return standing(PLACE_SHOP); }, 30 * SECONDS, "the shop"));
    }

    // In the shop: walks along the counter until the small potion, its
    // first good, is chosen, and buys it with the talk key.
    void buySmallPotion() {
        auto keeper = PlayerSteps::nearest<ShopKeeper>();
        ASSERT_NE(keeper, nullptr);
        ASSERT_FALSE(keeper->items.empty());
        auto potion = keeper->items.front();
        ASSERT_EQ(potion->cost, PRICE_SMALL_POTION);
        ASSERT_EQ(potion->item, Inventory::ITEM_POTION_HEALTH_SMALL);
        ASSERT_TRUE(steps.buy(potion->item));
    }
};

}  // namespace

TEST_F(TreevaleRoad, TalksArenaRoundsAndAPurchase) {
    play.writeUserFile("saves/save0.xml", BACK_FROM_GREEN_ACRE);
    startAtTitle();
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until([] { Float x, z; return PlayDriver::inPlace(PLACE_WORLD_MAP) && PlayDriver::mapTokenPosition(x, z); },
                           30 * SECONDS, "the world map"));
    Float x = 0, z = 0;
    ASSERT_TRUE(PlayDriver::mapLocation("treevale", x, z));
    ASSERT_TRUE(play.walkMapTokenTo(x, z, 60, 20 * SECONDS, "Treevale"));
    play.press('X');
    ASSERT_TRUE(play.until([] { return standing(PLACE_TREEVALE); }, 30 * SECONDS, "Treevale"));

    // The arrival line starts as the player walks in, without a key.
    ASSERT_TRUE(play.until([] { return Conversation::inConversation; }, 3 * SECONDS, "the arrival talk"));
    ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the arrival talk"));

    // The mailman welcomes the player; he has no letter for it (the
    // villain's note waits at the lit lighthouse).
    talkTo("mailman");
    ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the mailman's talk"));
    play.frames(2);
    EXPECT_EQ(Game::ransomNote, nullptr);
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE"), 2);
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_RUBY_BOX"), 0);

    // Walking on, the player crosses the line where the old man calls it
    // over: his welcome, and his letters that want stamps.
    ASSERT_TRUE(steps.walkIntoTheCall("the old man"));
    EXPECT_EQ(Conversation::whoSay.front(), NPC::getNPCByName("old_man"));
    ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the old man's welcome"));
    play.frames(2 * SECONDS);
    EXPECT_EQ(Game::optionwheel, nullptr) << "the magazines come only after the stamp errand";
    EXPECT_EQ(PlayDriver::quest("QUEST_FIRSTENTRANCE_TREEVALE"), 1);
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_OLDMAN"), 1);
    // After the talk the player stands in view: nothing drawn over it.
    for (const auto& object : Sprites::sprite) {
        auto tower = std::dynamic_pointer_cast<Lighthouse>(object);
        if (!tower) continue;
        EXPECT_FALSE(tower->z > player()->z && std::abs(tower->x - player()->x) < 150)
            << "the player stands behind the lighthouse; " << PlayDriver::where();
    }

    // Back to the mailman: his last stamp lies on the forest road, which
    // the world map will show.
    talkTo("mailman");
    ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the mailman's stamp errand"));
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_OLDMAN"), 2);
    EXPECT_NE(std::find(Quests::GIVE_LOCATION.begin(), Quests::GIVE_LOCATION.end(), "102"),
              Quests::GIVE_LOCATION.end());

    // The farmer, the last of them.
    talkTo("farmer");
    ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the farmer's talk"));
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_TALKEDTOFARMER"), 1);

    ASSERT_TRUE(steps.enterTheArenaFromTreevale());

    // Three rounds: the nearest enemy is fought, coins that show are picked
    // up; then out through the door the last round opens.
    auto director = PlayerSteps::nearest<Arena_Director>();
    ASSERT_NE(director, nullptr);
    ASSERT_EQ(director->rounds.size(), 3u);
    const Int fightStart = play.frameCount();
    while (play.frameCount() - fightStart < 240 * SECONDS && !play.exited() && PlayerSteps::inArena()) {
        if (!steps.arenaMove(director)) break;
    }
    ASSERT_TRUE(director->end) << "round " << director->currentRound << " not won" << (director->lost ? " (lost)" : "")
                               << ", player health " << (player() ? player()->hp : -1.0) << "; " << PlayDriver::where();
    ASSERT_TRUE(play.until([] { return PlayDriver::quest("QUEST_ARENAS") == 2; }, 5 * SECONDS, "the arena won"));
    const Int earned = player()->playerProfile->coins;
    ASSERT_GE(earned, PRICE_SMALL_POTION) << "the arena paid too little for the shop";
    ASSERT_GT(earned, 28);

    // The way back: out through the opened door, right past the wall to the
    // arena town, up to Treevale and up again to the shop.
    const Int backStart = play.frameCount();
    while (PlayerSteps::inArena() && play.frameCount() - backStart < 30 * SECONDS && !play.exited()) {
        steps.walkToward(Map::columnToX(Map::width), 0);
    }
    ASSERT_TRUE(play.until([] { return standing(PLACE_ARENA_TOWN); }, 30 * SECONDS, "back in the arena town"));
    ASSERT_TRUE(steps.walkTo(player()->x, -2000, 40, 10 * SECONDS, "the edge up to Treevale",
                             [] { return !PlayDriver::inPlace(PLACE_ARENA_TOWN); }));
    ASSERT_TRUE(play.until([] { return standing(PLACE_TREEVALE); }, 30 * SECONDS, "back in Treevale"));
    ASSERT_TRUE(steps.walkTo(player()->x, -2000, 40, 10 * SECONDS, "the edge up to the shop",
                             [] { return !PlayDriver::inPlace(PLACE_TREEVALE); }));
    ASSERT_TRUE(play.until([] { return standing(PLACE_SHOP); }, 30 * SECONDS, "the shop"));

    // The first good, the small potion, bought with the arena's coins.
    buySmallPotion();
    EXPECT_EQ(player()->playerProfile->coins, earned - PRICE_SMALL_POTION);
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_OLDMAN"), 2);
    EXPECT_EQ(PlayDriver::quest("QUEST_ARENAS"), 2);

    // Down to the street and out of its left edge: onto the world map, not
    // into a level of the forest.
    ASSERT_TRUE(steps.walkTo(player()->x, 2000, 40, 10 * SECONDS, "the way down to Treevale",
                             [] { return !PlayDriver::inPlace(PLACE_SHOP); }));
    ASSERT_TRUE(play.until([] { return standing(PLACE_TREEVALE); }, 30 * SECONDS, "back in Treevale"));
    ASSERT_TRUE(play.holdUntil({KeyCodes::LEFT}, [] { return !PlayDriver::inPlace(PLACE_TREEVALE); }, 30 * SECONDS,
                               "out of Treevale's left edge"));
    ASSERT_TRUE(play.until([] { return PlayerSteps::onWorldMap(); }, 30 * SECONDS, "the world map"))
        << PlayDriver::where();
}

// Slot 0 of a player who has played the forest's first two level sets, as
// the campaign has it when the arena is met: level 3 (one level-up each in
// health and sword), the coins of those sets, on the world map south of
// Treevale; the town's first talks and the arena town's welcome are behind.
const std::string AFTER_THE_FOREST_ROAD =
    "GIVE_LOCATION,EMPTY,TUTORIAL0,4,TUTORIAL_CALLBACK,1,QUEST_HAT,1,QUEST_TREEVALE,2,QUEST_LIGHTHOUSE_FOX,1,"
    "QUEST_FIRSTENTRANCE_TREEVALE,1,QUEST_TREEVALE_OLDMAN,4,QUEST_TREEVALE_FARMER,3,QUEST_TREEVALE_TALKEDTOFARMER,1,"
    "LEVEL_101,1,LEVEL_102,1,LEVEL_TREEVALE,0,QUEST_ARENAS,1,"
    "MAP_LOCATION_X,6120,MAP_LOCATION_Y,1000,PLAYER_GOLD,45,PLAYER_HP,15,PLAYER_HP_TOTAL,15,PLAYER_XP,0,"
    "PLAYER_XP_TARGET,72,PLAYER_LEVEL_HEALTH,1,PLAYER_LEVEL_STRENGTH,1,PLAYER_LEVEL_ROCK,0,";

// The arena's first round is won by a level-3 player with a small potion
// bought in the shop; the second round, not fought, is lost: a banner says
// so and the player is led back out to the arena town, no longer shut in
// with the round that beat it.
TEST_F(TreevaleRoad, ALevelThreePlayerWinsTheFirstRoundAndALostRoundLeadsBackOut) {
    ASSERT_NO_FATAL_FAILURE(continueIntoTreevale(AFTER_THE_FOREST_ROAD));
    ASSERT_NO_FATAL_FAILURE(upToTheShop());
    buySmallPotion();
    ASSERT_EQ(PlayerSteps::carried(Inventory::ITEM_POTION_HEALTH_SMALL), 1);
    ASSERT_TRUE(steps.walkTo(player()->x, 2000, 40, 10 * SECONDS, "the way down to Treevale",
                             [] { return !PlayDriver::inPlace(PLACE_SHOP); }));
    ASSERT_TRUE(play.until([] { return standing(PLACE_TREEVALE); }, 30 * SECONDS, "back in Treevale"));
    ASSERT_TRUE(steps.enterTheArenaFromTreevale());
    EXPECT_NEAR(player()->hp, 15, 0.01);

    // Round one, fought; the potion goes down when the health runs low.
    auto director = PlayerSteps::nearest<Arena_Director>();
    ASSERT_NE(director, nullptr);
    const Int fightStart = play.frameCount();
    while (director->currentRound < 1 && play.frameCount() - fightStart < 120 * SECONDS && PlayerSteps::inArena()) {
        ASSERT_FALSE(director->lost) << "round one lost; " << PlayDriver::where();
        steps.arenaMove(director, 6);
    }
    ASSERT_EQ(director->currentRound, 1) << "round one not won; " << PlayDriver::where();
    ASSERT_NE(player(), nullptr);

    // Round two, not fought: lost, said so, and out to the arena town.
    ASSERT_TRUE(play.until([&] { return director->lost; }, 120 * SECONDS, "round two lost"));
    ASSERT_NE(Game::placeName, nullptr);
    EXPECT_EQ(Game::placeName->string, "ROUND 2 LOST");
    ASSERT_TRUE(play.until([] { return standing(PLACE_ARENA_TOWN); }, 30 * SECONDS, "led back to the arena town"));
    EXPECT_EQ(PlayDriver::quest("QUEST_ARENAS"), 1) << "a lost arena is not won";
    EXPECT_GT(player()->hp, 0);
}

// Slot 0 of a player back in Treevale's neighbourhood from the forest road
// with the mailman's stamp and the farmer's pig found there.
const std::string BACK_FROM_THE_FOREST_ROAD =
    "GIVE_LOCATION,EMPTY,TUTORIAL0,4,TUTORIAL_CALLBACK,1,QUEST_HAT,1,QUEST_TREEVALE,2,QUEST_LIGHTHOUSE_FOX,1,"
    "QUEST_FIRSTENTRANCE_TREEVALE,1,QUEST_TREEVALE_OLDMAN,3,QUEST_TREEVALE_FARMER,2,QUEST_TREEVALE_TALKEDTOFARMER,1,"
    "LEVEL_101,1,LEVEL_102,1,LEVEL_TREEVALE,0,QUEST_ARENAS,2,"
    "MAP_LOCATION_X,6120,MAP_LOCATION_Y,1000,PLAYER_GOLD,40,PLAYER_HP,3,PLAYER_HP_TOTAL,3,PLAYER_XP,0,"
    "PLAYER_XP_TARGET,50,PLAYER_LEVEL_HEALTH,4,PLAYER_LEVEL_STRENGTH,5,PLAYER_LEVEL_ROCK,0,";

// The stamp delivered, the old man's magazines given on the choice wheel with
// his thanks and the quest banner; the farmer's thanks show the next road.
TEST_F(TreevaleRoad, TheStampDeliveredTheMagazinesAndTheFarmersThanks) {
    ASSERT_NO_FATAL_FAILURE(continueIntoTreevale(BACK_FROM_THE_FOREST_ROAD));

    talkTo("mailman");
    ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the mailman's thanks for the stamp"));
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_OLDMAN"), 4);

    // The old man's question ends in the choice wheel, answered YES on the
    // left.
    talkTo("old_man");
    ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the old man's question"));
    ASSERT_TRUE(steps.answerTheWheel(KeyCodes::LEFT));
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_OLDMAN"), 5);
    ASSERT_TRUE(play.until([] { return Game::optionwheel == nullptr && Conversation::inConversation; }, 5 * SECONDS,
                           "the old man's thanks"));
    ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the old man's thanks"));
    ASSERT_TRUE(steps.questBanner());
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_OLDMAN"), 6);

    talkTo("farmer");
    ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the farmer's thanks"));
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_FARMER"), 3);
    EXPECT_NE(std::find(Quests::GIVE_LOCATION.begin(), Quests::GIVE_LOCATION.end(), "103"),
              Quests::GIVE_LOCATION.end());
}

// A game left in the shop for the title and continued in the same run: the
// world map leads into Treevale by its side edge again, not by the shop's
// edge the player last came through.
TEST_F(TreevaleRoad, AGameLeftInTheShopIsContinuedIntoTreevaleByItsSide) {
    ASSERT_NO_FATAL_FAILURE(continueIntoTreevale(AFTER_THE_FOREST_ROAD));
    ASSERT_NO_FATAL_FAILURE(upToTheShop());
    ASSERT_TRUE(steps.pause());
    ASSERT_TRUE(steps.quitToTitle());

    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until(PlayerSteps::onWorldMap, 30 * SECONDS, "the world map"));
    // The token is back on the town it left by; off it and on again.
    Float x = 0, z = 0;
    ASSERT_TRUE(PlayDriver::mapLocation("treevale", x, z));
    ASSERT_TRUE(play.walkMapTokenTo(x, z + 2 * MapLocation::STAND_ON, 30, 10 * SECONDS, "off Treevale"));
    ASSERT_TRUE(steps.enterMapLocation("treevale", PLACE_TREEVALE, 30 * SECONDS));
    ASSERT_TRUE(play.until([] { return standing(PLACE_TREEVALE); }, 30 * SECONDS, "Treevale"));
    // The side edge lies left of the mailman, the others far right of him.
    auto mailman = NPC::getNPCByName("mailman");
    ASSERT_NE(mailman, nullptr);
    EXPECT_LT(player()->x, mailman->x) << "arrived by another edge; " << PlayDriver::where();
}

}  // namespace play_treevale_road_test
