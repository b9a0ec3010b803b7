// The campaign chain's links through Crablantis (area 4), from the save the
// game wrote as the wastelands boss place was left for the crab city (kept as
// "wastelands-boss" by the wastes' last link), each from the save the one
// before it kept. The title's Continue opens the world map the save was
// written on: the first link, continued on the main map, rides the whale
// nearest the token to the Crablantis map; the later ones go on there.
//
//   TheCrabCityAndTheReef       the crab with its pet (which shows the giant
//                               shellfish) and the cook's five ingredients
//                               (which show 4-1); 4-1 with the ingredients;
//                               the cook's feast and the old crab missed
//                               (which shows 4-2)              -> the-reef
//   TheDeepAndTheOldCrabHome    4-2 with the old crab rescued from its cave;
//                               the cook's thanks and the foreman named
//                               (which show 4-3)               -> the-deep
//   TheCrabWorksAndTheForeman   4-3 with the works' foreman beaten; the
//                               cook's thanks (which show 4-4)
//                                                         -> the-crab-works
//   TheShellfishAndTheBank      the giant shellfish's shell choice (the
//                               royal one) and the escort of the savings
//                               crab to the bank in the crab city, for its
//                               diamond                          -> the-bank
//   TheSunkenRoad               4-4 to the talker by its ruby (which shows
//                               4-5)                       -> the-sunken-road
//   TheTrench                   4-5, the area's longest set  -> the-trench
//   ThePortUbertownAndCrablantisArenas
//                               small potions at the crab city's shop; then
//                               back to the main map for the port's arena and
//                               Ubertown's, then Crablantis's (each opened by
//                               the one before), all won    -> the-arenas
//   TheWhaleToTheMoon           the Crablantis whale to the moon's world
//                               map                          -> to-the-moon
// By key input alone, as the coast's links are played.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "bosses/Arena_Director.h"
#include "bosses/ArenaEntrance.h"
#include "items/Inventory.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/CampaignLink.h"
#include "quests/Conversation.h"
#include "quests/NPC.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "setpieces/Quest_escort_crab.h"
#include "setpieces/Quests_shell.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "worldmap/MapLocation.h"
#include "worldmap/Mapwhale.h"

namespace {

constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int CRABLANTIS = 4;
constexpr Int MAIN_MAP = 900;
constexpr Int CRABLANTIS_MAP = 934;
constexpr Int MOON_MAP = 935;
constexpr Int PLACE_CRAB_CITY = 913;
constexpr Int PLACE_CRAB_SHOP = 914;
// The most small potions the bag holds: bought for the three arenas.
constexpr Int SMALL_POTIONS = 5;
constexpr Int PLACE_SHELLFISH = 915;
constexpr Int PLACE_ARENA_TOWN = 916;
constexpr Int PLACE_PORT_ARENA_TOWN = 908;
constexpr Int PLACE_UBER_ARENA_TOWN = 912;
constexpr Int PLACE_PORT_ARENA = 929;
constexpr Int PLACE_UBER_ARENA = 930;
constexpr Int PLACE_ARENA = 931;
// The token waits this far off a whale on its land side for it to surface.
constexpr Float WHALE_SIDE = 160;
// The player keeps this near the savings crab on its way to the bank.
constexpr Float ESCORT_NEAR = 140;

bool onMap(Int place) { return PlayerSteps::onAnyWorldMap() && Map::place == place; }

class CampaignCrablantis : public CampaignLink {
protected:
    // A world map's whale nearest the token, walked up to from its land
    // side until it surfaces and prompts; its menu's slot toward `arrow`
    // chosen, until the world map `to` is up.
    void byWhale(Int arrow, Int to, const std::string& what) {
        ASSERT_TRUE(play.until([] { return PlayerSteps::onAnyWorldMap() && !Mapwhale::mapwhales.empty(); },
                               30 * SECONDS, "a world map with its whales"));
        Float tx = 0, tz = 0;
        ASSERT_TRUE(PlayDriver::mapTokenPosition(tx, tz));
        std::shared_ptr<Mapwhale> whale;
        for (const auto& w : Mapwhale::mapwhales) {
            if (!w || w->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
            if (!whale || std::hypot(w->x - tx, w->z - tz) < std::hypot(whale->x - tx, whale->z - tz)) whale = w;
        }
        ASSERT_NE(whale, nullptr) << "no whale on the world map; " << PlayDriver::where();
        auto prompting = [&] { return whale->state == Sprites::STATE_ANTICIPATION && whale->showInstruction; };
        if (!prompting()) {
            const Float side = whale->facing == 1 ? -WHALE_SIDE : WHALE_SIDE;
            ASSERT_TRUE(walkTokenAround(whale->x + side, whale->z, 60, 120 * SECONDS, "the whale", prompting));
        }
        ASSERT_TRUE(play.until(prompting, 20 * SECONDS, "the whale's prompt"));
        // A token just come ashore by this whale takes no input for a while:
        // the button is pressed again, as a player does, until the menu opens.
        auto menu = [&] { return whale->state == Sprites::STATE_ACTIVE; };
        for (Int press = 0; press < 10 && !menu() && !play.exited(); ++press) {
            if (prompting()) play.press(PlayerSteps::TALK);
            for (Int wait = 0; wait < SECONDS && !menu(); ++wait) play.frames(1);
        }
        ASSERT_TRUE(menu()) << "the whale's menu did not open; " << PlayDriver::where();
        play.frames(30);
        play.press(arrow);
        play.press(PlayerSteps::TALK);
        ASSERT_TRUE(play.until([to] { return onMap(to); }, 30 * SECONDS, what)) << PlayDriver::where();
    }

    // World map: the token steered straight at (x, z) as a player holds the
    // arrows; where trees or water stop it, it goes round along the other
    // axis (down first, then up) until the straight way is free again.
    bool walkTokenAround(Float x, Float z, Float near, Int limit, const std::string& what,
                         const std::function<bool()>& stop) {
        const Int start = play.frameCount();
        Int detour = 0, detourFrames = 0;
        while (play.frameCount() - start < limit && !play.exited()) {
            if (stop && stop()) return true;
            Float tx = 0, tz = 0;
            if (!PlayDriver::mapTokenPosition(tx, tz)) {
                play.frames(1);
                continue;
            }
            if (std::hypot(tx - x, tz - z) < near) return true;
            std::vector<Int> keys;
            if (detourFrames > 0) {
                keys.push_back(detour);
                detourFrames -= PlayDriver::MIN_HOLD + 1;
            } else {
                const Float slack = near / 3;
                if (x - tx > slack) keys.push_back(KeyCodes::RIGHT);
                if (tx - x > slack) keys.push_back(KeyCodes::LEFT);
                if (z - tz > slack) keys.push_back(KeyCodes::DOWN);
                if (tz - z > slack) keys.push_back(KeyCodes::UP);
            }
            for (Int key : keys) play.keyDown(key);
            play.frames(PlayDriver::MIN_HOLD);
            for (Int key : keys) play.keyUp(key);
            play.frames(1);
            Float nx = 0, nz = 0;
            PlayDriver::mapTokenPosition(nx, nz);
            if (detourFrames <= 0 && std::hypot(nx - tx, nz - tz) < 1 && !keys.empty()) {
                // Stuck: round the obstacle across the way it blocks.
                const bool acrossX = std::abs(x - tx) > std::abs(z - tz);
                const Int a = acrossX ? KeyCodes::DOWN : KeyCodes::RIGHT;
                const Int b = acrossX ? KeyCodes::UP : KeyCodes::LEFT;
                detour = detour == a ? b : a;
                detourFrames = 2 * SECONDS;
            }
        }
        if (stop && stop()) return true;
        ADD_FAILURE() << "could not walk the map token to " << what << " (" << x << ", " << z << "); "
                      << PlayDriver::where();
        return false;
    }

    // Continued on the main world map: by the wastelands whale to Crablantis.
    void continuedToCrablantis(const std::string& link) {
        continueFrom(link);
        if (HasFatalFailure()) return;
        if (!onMap(CRABLANTIS_MAP)) byWhale(KeyCodes::LEFT, CRABLANTIS_MAP, "the Crablantis world map");
    }

    void into(const std::string& location, Int place) {
        ASSERT_TRUE(steps.enterMapLocation(location, place, 90 * SECONDS));
    }
    // A location the talk just marked, shown on the world map.
    void shown(const std::string& value) {
        ASSERT_TRUE(play.until([&] { return PlayDriver::quest(value) == 0; }, 30 * SECONDS, value + " shown"));
    }
    void leaveForTheMap(Int town) {
        ASSERT_TRUE(steps.leaveTown(town, -1, 0, "out of the town's left edge"));
        ASSERT_TRUE(play.until([] { return onMap(CRABLANTIS_MAP); }, 30 * SECONDS, "the Crablantis world map"));
    }

    // An arena town from its location on the world map `map`: its circle
    // walked onto (a first visit's talk talked through) and pressed; every
    // round of the arena fought and won (a small potion drunk when the
    // health runs low); out by the door the last round opens, back in the
    // town and off its lower edge to the world map.
    void arenaWon(const std::string& location, Int town, Int arena, Int map) {
        into(location, town);
        entering(location);
        ASSERT_TRUE(play.until([] { return Conversation::inConversation || PlayerSteps::nearest<ArenaEntrance>(); },
                               5 * SECONDS, "the arena's circle"));
        auto circle = PlayerSteps::nearest<ArenaEntrance>();
        ASSERT_NE(circle, nullptr) << PlayDriver::where();
        auto onIt = [&] { return circle->showInstruction; };
        ASSERT_TRUE(steps.walkTo(circle->x, circle->z - 40, 30, 20 * SECONDS, "the arena's circle",
                                 [&] { return Conversation::inConversation || onIt(); }));
        if (Conversation::inConversation) {
            ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the arena town's welcome"));
            ASSERT_TRUE(steps.walkTo(circle->x, circle->z - 40, 30, 10 * SECONDS, "the arena's circle", onIt));
        }
        ASSERT_TRUE(play.until(onIt, 5 * SECONDS, "the circle's prompt"))
            << "circle at (" << circle->x << ", " << circle->z << "), open " << circle->open() << "; "
            << PlayDriver::where() << " z " << (PlayerSteps::player() ? PlayerSteps::player()->z : 0);
        play.press(PlayerSteps::SWORD);
        auto inArena = [arena] {
            return PlayDriver::inLevel() && Game::currentLevel == arena && PlayerSteps::player() &&
                   PlayerSteps::nearest<Arena_Director>();
        };
        ASSERT_TRUE(play.until(inArena, 30 * SECONDS, "the arena"));
        auto director = PlayerSteps::nearest<Arena_Director>();
        ASSERT_NE(director, nullptr);
        // The small potion made the item key's own before the first round,
        // as a player who means to drink in the fight does: from the
        // backpack a potion is drunk only while no foe near winds up, and
        // two big pirates wind up in turn, so a fighter low on health who
        // had never drunk fell with five in the bag. Choosing one drinks it.
        ASSERT_TRUE(play.until(
            [] { return PlayerSteps::player() && PlayerSteps::player()->state == Sprites::STATE_IDLE; },
            5 * SECONDS, "the player standing in the arena"));
        if (PlayerSteps::carried(Inventory::ITEM_POTION_HEALTH_SMALL) > 0 &&
            PlayerSteps::currentItem() != Inventory::ITEM_POTION_HEALTH_SMALL) {
            EXPECT_TRUE(steps.drink(Inventory::ITEM_POTION_HEALTH_SMALL)) << "the potion chosen";
        }
        const Int start = play.frameCount();
        while (inArena() && !director->lost && play.frameCount() - start < 240 * SECONDS &&
               !play.exited()) {
            if (!steps.arenaMove(director, 6, true)) break;
        }
        std::printf("campaign: %s: %s\n", location.c_str(),
                    director->end ? "every round won" : ("round " + std::to_string(director->currentRound + 1) +
                                                         " not won").c_str());
        std::fflush(stdout);
        ASSERT_TRUE(director->end) << "the arena " << location << " not won; " << PlayDriver::where();
        // The last round's orbs may still fill the bar on the way out.
        while (inArena() && play.frameCount() - start < 270 * SECONDS && !play.exited()) {
            if (Game::levelup) PlayerSteps::answerLevelUp(play);
            else steps.walkToward(Map::columnToX(Map::width), 0);
        }
        ASSERT_TRUE(play.until([town] { return PlayDriver::inPlace(town) && PlayerSteps::player(); },
                               30 * SECONDS, "back in the arena town"));
        ASSERT_TRUE(steps.leaveTown(town, 0, 1, "off the arena town's lower edge"));
        ASSERT_TRUE(play.until([map] { return onMap(map); }, 30 * SECONDS, "the world map"));
    }

    // The giant shellfish: nothing on the screen tells the shells apart, so
    // the chain guesses as a player walking in from the left does, the first
    // shell it comes to (the left one, which holds the pearl), walked onto and
    // picked up with the activate key; its talk, then the crab's, which sends
    // its savings crab to the bank.
    void theShellChoice() {
        ASSERT_TRUE(play.until([] { return PlayerSteps::nearest<Quests_shell>() != nullptr; }, 5 * SECONDS,
                               "the three shells"));
        std::shared_ptr<Quests_shell> royal;
        for (const auto& object : Sprites::sprite) {
            auto shell = std::dynamic_pointer_cast<Quests_shell>(object);
            if (shell && (!royal || shell->x < royal->x)) royal = shell;
        }
        ASSERT_NE(royal, nullptr) << "no shell; " << PlayDriver::where();
        ASSERT_TRUE(steps.walkTo(royal->x, royal->z, 30, 20 * SECONDS, "the royal shell",
                                 [&] { return royal->showInstruction; }));
        ASSERT_TRUE(play.until([&] { return royal->showInstruction; }, 5 * SECONDS, "the shell's prompt"));
        play.press(PlayerSteps::ACTIVATE);
        ASSERT_TRUE(play.until([] { return Conversation::inConversation; }, 10 * SECONDS, "the shell's talk"));
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the shell's talk"));
        EXPECT_EQ(PlayDriver::quest("QUEST_CRABLANTIS_SHELLS"), 2) << "the royal pearl";
        steps.questBanner();
        talkThrough("crab");
        EXPECT_EQ(PlayDriver::quest("QUEST_CRABLANTIS"), 5);
        ASSERT_EQ(PlayDriver::quest("QUEST_CRABLANTIS_ESCORT"), 1) << "the savings crab sent to the bank";
    }

    // The crab city: the savings crab followed along its route (it waits at
    // a node until a player is close by) until it has gone into the bank;
    // the bank's talk by it gives the diamond.
    void theEscort() {
        ASSERT_TRUE(play.until([] { return Quest_escort_crab::getInstance() != nullptr; }, 5 * SECONDS,
                               "the savings crab"));
        auto crab = Quest_escort_crab::getInstance();
        auto gone = [&] {
            return crab->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || crab->state == Sprites::STATE_OFF ||
                   Conversation::inConversation;
        };
        const Int start = play.frameCount();
        while (!gone() && play.frameCount() - start < 120 * SECONDS && !play.exited()) {
            // Where it shows on the street: its height above the ground
            // added to its place along it.
            auto p = PlayerSteps::player();
            const Float cx = crab->x, cz = crab->z + crab->y;
            std::vector<Int> keys;
            if (p && std::hypot(p->x - cx, p->z - cz) > ESCORT_NEAR) {
                if (cx - p->x > ESCORT_NEAR / 3) keys.push_back(KeyCodes::RIGHT);
                if (p->x - cx > ESCORT_NEAR / 3) keys.push_back(KeyCodes::LEFT);
                if (cz - p->z > ESCORT_NEAR / 3) keys.push_back(KeyCodes::DOWN);
                if (p->z - cz > ESCORT_NEAR / 3) keys.push_back(KeyCodes::UP);
            }
            for (Int key : keys) play.keyDown(key);
            play.frames(PlayerSteps::STRIDE);
            for (Int key : keys) play.keyUp(key);
        }
        EXPECT_NE(PlayDriver::quest("QUEST_CRABLANTIS_ESCORT"), 2) << "the savings crab lost";
        ASSERT_TRUE(crab->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || crab->state == Sprites::STATE_OFF ||
                    Conversation::inConversation)
            << "the savings crab did not reach the bank; x " << crab->x << ", y " << crab->y << ", node "
            << crab->movePosition << "; " << PlayDriver::where();
    }
};

}  // namespace

// The crab city's first talks, the reef's five ingredients and the feast.
TEST_P(CampaignCrablantis, TheCrabCityAndTheReef) {
    auto reef = searchedSet(CRABLANTIS, 1);
    if (HasFailure()) return;

    road("continued, by whale to Crablantis", [&] { continuedToCrablantis("wastelands-boss"); });
    road("the crab city's first talks", [&] {
        EXPECT_EQ(PlayDriver::quest("LEVEL_UBER_BOSS"), 1);
        EXPECT_EQ(PlayDriver::quest("LEVEL_401"), -1) << "4-1 waits for the cook";
        into("crablantis", PLACE_CRAB_CITY);
        entering("the crab city");
        talkThrough("crab");
        EXPECT_EQ(PlayDriver::quest("QUEST_CRABLANTIS"), 1) << "the shellfish asked for";
        talkThrough("cook");
        EXPECT_EQ(PlayDriver::quest("QUEST_CRABLANTIS_COLLECT"), 1);
        EXPECT_EQ(PlayDriver::quest("QUEST_CRABLANTIS_COLLECT_TARGET"), 5);
        leaveForTheMap(PLACE_CRAB_CITY);
        shown("LEVEL_401");
        shown("LEVEL_CRABLANTIS_STONEY_HEAD");
    });
    road("4-1 The Reef", [&] {
        playLevelSet(reef);
        EXPECT_EQ(PlayDriver::quest("QUEST_CRABLANTIS_COLLECT"), 2)
            << "the five ingredients; " << PlayDriver::quest("QUEST_CRABLANTIS_COLLECT_CURRENT") << " found";
        EXPECT_EQ(PlayDriver::quest("LEVEL_402"), -1) << "4-2 waits for the feast";
    });
    road("the crab city, the feast", [&] {
        into("crablantis", PLACE_CRAB_CITY);
        talkThrough("cook");
        ASSERT_TRUE(steps.questBanner());
        EXPECT_EQ(PlayDriver::quest("QUEST_CRABLANTIS_COOK"), 1);
        ASSERT_EQ(PlayDriver::quest("QUEST_CRABLANTIS_OLD_CRAB"), 1) << "the old crab missed";
        leaveForTheMap(PLACE_CRAB_CITY);
        shown("LEVEL_402");
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("the-reef");
}

// The deep with the old crab found, and the cook's thanks.
TEST_P(CampaignCrablantis, TheDeepAndTheOldCrabHome) {
    auto deep = searchedSet(CRABLANTIS, 2);
    if (HasFailure()) return;

    road("continued, by whale to Crablantis", [&] { continuedToCrablantis("the-reef"); });
    road("4-2 The Deep", [&] {
        EXPECT_EQ(PlayDriver::quest("QUEST_CRABLANTIS_OLD_CRAB"), 1) << "the old crab missed";
        playLevelSet(deep);
        EXPECT_EQ(PlayDriver::quest("QUEST_CRABLANTIS_OLD_CRAB"), 2) << "the old crab found in its cave";
        EXPECT_EQ(PlayDriver::quest("LEVEL_403"), -1) << "4-3 waits for the cook";
    });
    road("the crab city, the old crab home", [&] {
        into("crablantis", PLACE_CRAB_CITY);
        talkThrough("cook");
        ASSERT_EQ(PlayDriver::quest("QUEST_CRABLANTIS_OLD_CRAB"), 3);
        EXPECT_EQ(PlayDriver::quest("QUEST_CRABLANTIS_ASSASSINATE"), 1) << "the foreman named";
        leaveForTheMap(PLACE_CRAB_CITY);
        shown("LEVEL_403");
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("the-deep");
}

// The crabs' works with the foreman beaten, and the cook's thanks.
TEST_P(CampaignCrablantis, TheCrabWorksAndTheForeman) {
    auto works = searchedSet(CRABLANTIS, 3);
    if (HasFailure()) return;

    road("continued, by whale to Crablantis", [&] { continuedToCrablantis("the-deep"); });
    road("4-3 The Crab Works", [&] {
        EXPECT_EQ(PlayDriver::quest("QUEST_CRABLANTIS_ASSASSINATE"), 1) << "the foreman named";
        playLevelSet(works);
        EXPECT_EQ(PlayDriver::quest("QUEST_CRABLANTIS_ASSASSINATE"), 2) << "the foreman beaten";
        EXPECT_EQ(PlayDriver::quest("LEVEL_404"), -1) << "4-4 waits for the cook";
    });
    road("the crab city, the foreman beaten", [&] {
        into("crablantis", PLACE_CRAB_CITY);
        talkThrough("cook");
        ASSERT_EQ(PlayDriver::quest("QUEST_CRABLANTIS_ASSASSINATE"), 3);
        leaveForTheMap(PLACE_CRAB_CITY);
        shown("LEVEL_404");
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("the-crab-works");
}

// The giant shellfish's shell choice and the escort of the savings crab to
// the bank: open since the crab's first talk, played once the foreman is
// beaten, before the sunken road.
TEST_P(CampaignCrablantis, TheShellfishAndTheBank) {
    road("continued, by whale to Crablantis", [&] { continuedToCrablantis("the-crab-works"); });
    road("the giant shellfish, the shell choice", [&] {
        EXPECT_EQ(PlayDriver::quest("QUEST_CRABLANTIS_SHELLS"), 1);
        into("crablantis_stoney_head", PLACE_SHELLFISH);
        entering("the giant shellfish");
        theShellChoice();
        leaveForTheMap(PLACE_SHELLFISH);
    });
    road("the crab city, the escort to the bank", [&] {
        into("crablantis", PLACE_CRAB_CITY);
        theEscort();
        if (!Conversation::inConversation) {
            // Gone into the bank: the bank's talk waits beside it.
            std::shared_ptr<NPCTalk> reward;
            for (const auto& object : Sprites::sprite) {
                auto talk = std::dynamic_pointer_cast<NPCTalk>(object);
                if (talk && talk->_xmlfile == "escort_reward") reward = talk;
            }
            ASSERT_NE(reward, nullptr) << "no talk by the bank; " << PlayDriver::where();
            ASSERT_TRUE(steps.walkTo(reward->x, reward->z, 40, 30 * SECONDS, "the bank's talk",
                                     [] { return Conversation::inConversation; }));
            ASSERT_TRUE(play.until([] { return Conversation::inConversation; }, 5 * SECONDS, "the bank's talk"));
        }
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the bank's talk"));
        EXPECT_EQ(PlayDriver::quest("QUEST_CRABLANTIS_ESCORT"), 3) << "the savings safe in the bank";
        leaveForTheMap(PLACE_CRAB_CITY);
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("the-bank");
}

// The sunken road to the talker by its ruby, which shows the trench.
TEST_P(CampaignCrablantis, TheSunkenRoad) {
    auto road4 = searchedSet(CRABLANTIS, 4);
    if (HasFailure()) return;

    road("continued, by whale to Crablantis", [&] { continuedToCrablantis("the-bank"); });
    road("4-4 The Sunken Road", [&] {
        EXPECT_EQ(PlayDriver::quest("LEVEL_405"), -1) << "4-5 waits for the talker by 4-4's ruby";
        playLevelSet(road4);
        shown("LEVEL_405");
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("the-sunken-road");
}

// The trench, the area's longest set.
TEST_P(CampaignCrablantis, TheTrench) {
    auto trench = searchedSet(CRABLANTIS, 5);
    if (HasFailure()) return;

    road("continued, by whale to Crablantis", [&] { continuedToCrablantis("the-sunken-road"); });
    road("4-5 The Trench", [&] { playLevelSet(trench); });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("the-trench");
}

// The arenas a player comes back for: the port's (open since the Treevale
// arena's win), then Ubertown's (opened by the port's), both on the main
// world map, then Crablantis's (opened by Ubertown's), each won at the first
// go; the last queues the moon's arena.
TEST_P(CampaignCrablantis, ThePortUbertownAndCrablantisArenas) {
    road("continued", [&] { continueFrom("the-trench"); });
    // Three arenas in a row: small potions first, as a player who has the
    // coins buys them, at the crab city's shop up its top edge.
    road("the crab city's shop, potions for the arenas", [&] {
        if (!onMap(CRABLANTIS_MAP)) byWhale(KeyCodes::LEFT, CRABLANTIS_MAP, "the Crablantis world map");
        into("crablantis", PLACE_CRAB_CITY);
        ASSERT_TRUE(
            steps.stockUp(PLACE_CRAB_CITY, PLACE_CRAB_SHOP, Inventory::ITEM_POTION_HEALTH_SMALL, SMALL_POTIONS));
        auto p = PlayerSteps::player();
        ASSERT_TRUE(steps.walkOutOf(PLACE_CRAB_CITY, p->x - 4000, p->z, "out of the crab city's left edge"));
        ASSERT_TRUE(play.until([] { return onMap(CRABLANTIS_MAP); }, 30 * SECONDS, "the Crablantis world map"));
    });
    road("the port's arena", [&] {
        // Continued on Crablantis's map, where the trench was left: the
        // whale to the pirate coast, the port's arena's side of the main map.
        if (onMap(CRABLANTIS_MAP)) byWhale(KeyCodes::RIGHT, MAIN_MAP, "the main world map by the pirate coast");
        ASSERT_TRUE(onMap(MAIN_MAP)) << PlayDriver::where();
        EXPECT_EQ(PlayDriver::quest("QUEST_ARENAS"), 2) << "the Treevale arena won";
        arenaWon("port_arena", PLACE_PORT_ARENA_TOWN, PLACE_PORT_ARENA, MAIN_MAP);
        EXPECT_EQ(PlayDriver::quest("QUEST_ARENAS"), 3);
    });
    road("Ubertown's arena", [&] {
        arenaWon("uber_arena", PLACE_UBER_ARENA_TOWN, PLACE_UBER_ARENA, MAIN_MAP);
        EXPECT_EQ(PlayDriver::quest("QUEST_ARENAS"), 4);
    });
    road("Crablantis's arena", [&] {
        byWhale(KeyCodes::LEFT, CRABLANTIS_MAP, "the Crablantis world map");
        arenaWon("crablantis_arena", PLACE_ARENA_TOWN, PLACE_ARENA, CRABLANTIS_MAP);
        EXPECT_EQ(PlayDriver::quest("QUEST_ARENAS"), 5);
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("the-arenas");
}

// The Crablantis whale to the moon, ending on the moon's world map.
TEST_P(CampaignCrablantis, TheWhaleToTheMoon) {
    road("continued, by whale to Crablantis", [&] { continuedToCrablantis("the-arenas"); });
    road("the whale to the moon", [&] {
        byWhale(KeyCodes::DOWN, MOON_MAP, "the moon's world map");
        entering("the moon");
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("to-the-moon");
}

INSTANTIATE_TEST_SUITE_P(Seeds, CampaignCrablantis, ::testing::Values(1, 2, 3), CampaignLink::seedName);
