// The campaign chain's links through the pirate coast and the port (area 2),
// from the old tree's kept save, each from the save the one before it kept:
//
//   TheEscapeToTheSandCastle    the old tree, felled, leads into the escape
//                               (the console's bee flown to the father rock,
//                               his walk out and the last talk) to the sand
//                               castle, whose dad's welcome shows the port;
//                               nothing of the wastes is open yet
//                                                              -> sand-castle
//   ThePortsTalksAndPirateCove  the port's whale, lady and bosun (who shows
//                               2-1), 2-1 with the bikini and the captive
//                               dad, the bikini given back, the bosun's
//                               parrot missed, and the dad home asking for
//                               sand (which shows 2-2)      -> pirate-cove
//   GalleonBayAndTheCastleMended
//                               2-2 with the chests' bags of sand and the
//                               sand castle mended (which shows 2-3)
//                                                           -> galleon-bay
//   TheWrecksAndTheParrotHome   2-3 with the bosun's parrot rescued from a
//                               wreck's hold, the parrot home and the
//                               bosun's thanks (which show 2-4)
//                                                            -> the-wrecks
//   TheSunkenReefAndHarbourRoad 2-4 with the rum pile and the lady's talk by
//                               it (which shows 2-5), 2-5 to the talk by its
//                               ruby (which shows the old harbour)
//                                                          -> harbour-road
//
// A link that ends on the world map quits to the title there, as a player
// who stops would; the next continues from the title. The old harbour's
// fight is the chain's next link (HarbourBossRoad), from harbour-road.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/Game.h"
#include "levelobjects/RemoteControl.h"
#include "levelobjects/RemoteControlConsole.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/CampaignLink.h"
#include "quests/Conversation.h"
#include "quests/NPC.h"
#include "quests/Quests.h"
#include "setpieces/Animationcat.h"
#include "world/Sprites.h"
#include "worldmap/MapLocation.h"
#include "worldmap/Mapport.h"

namespace play_campaign_coast_test {

namespace {

constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int PLACE_ESCAPE = 933;
constexpr Int PLACE_SAND_CASTLE = 907;
constexpr Int PLACE_PORT = 905;
constexpr Int PIRATE_COAST = 2;
// The escape's talk starts once the bee is this near the father rock.
constexpr Float BEE_NEAR_FATHER = 200;

class CampaignCoast : public CampaignLink {
protected:
    // A town's location on the world map, walked into.
    void into(const std::string& location, Int place) {
        ASSERT_TRUE(steps.enterMapLocation(location, place, 60 * SECONDS));
    }
    // A location the talk just marked, shown on the world map.
    void shown(const std::string& value) {
        ASSERT_TRUE(play.until([&] { return PlayDriver::quest(value) == 0; }, 30 * SECONDS, value + " shown"));
    }

    void leaveForTheWorldMap(Int town) {
        ASSERT_TRUE(steps.leaveTown(town, -1, 0, "out of the town's left edge"));
        ASSERT_TRUE(play.until(PlayerSteps::onWorldMap, 30 * SECONDS, "the world map"));
    }

    // The escape: the arrival talk names the console by the entrance, which
    // hands the bee over; flown to the father rock it starts the talks,
    // between which he walks to the cage door and out; the last talk waits
    // by the door, and its end leaves for the sand castle.
    void escapeToTheSandCastle() {
        ASSERT_TRUE(play.until([] { return PlayerSteps::player() != nullptr; }, 20 * SECONDS, "the escape's player"));
        ASSERT_TRUE(play.until([] { return Conversation::inConversation; }, 10 * SECONDS, "the arrival talk"));
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the arrival talk"));
        auto console = PlayerSteps::nearest<RemoteControlConsole>();
        auto bee = PlayerSteps::nearest<RemoteControl>();
        ASSERT_NE(console, nullptr) << PlayDriver::where();
        ASSERT_NE(bee, nullptr);
        ASSERT_TRUE(steps.activateAt(console->x - console->facing * 40, "the console"));
        ASSERT_EQ(PlayerSteps::player()->state, Sprites::STATE_REMOTE_CONTROL) << "the console took no player";
        auto father = Animationcat::getByName("papa_rock");
        ASSERT_NE(father, nullptr);
        // Flown by the arrows straight at him.
        const Int flight = play.frameCount();
        while (!Conversation::inConversation && play.frameCount() - flight < 30 * SECONDS && !play.exited()) {
            const Float dx = father->x - bee->x, dy = (father->y - 80) - bee->y;
            const Int across = std::abs(dx) > 20 ? (dx > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT) : 0;
            const Int down = std::abs(dy) > 20 ? (dy > 0 ? KeyCodes::DOWN : KeyCodes::UP) : 0;
            if (std::hypot(dx, dy) < BEE_NEAR_FATHER || (!across && !down)) play.frames(PlayerSteps::STRIDE);
            else if (across && down) play.press({across, down}, PlayerSteps::STRIDE);
            else play.press(across ? across : down, PlayerSteps::STRIDE);
        }
        ASSERT_TRUE(Conversation::inConversation) << "the bee did not reach the father; " << PlayDriver::where();
        // The talks, his walk to the cage door between them (the scene holds
        // the talk flag meanwhile) and out; the last talk waits by the open
        // door, where the player walks once the console has let the bee go.
        const Int scene = play.frameCount();
        while (!PlayDriver::inPlace(PLACE_SAND_CASTLE) && play.frameCount() - scene < 90 * SECONDS && !play.exited()) {
            auto p = PlayerSteps::player();
            if (Conversation::inConversation) {
                play.press(PlayerSteps::TALK);
                play.frames(4);
            } else if (!p || p->state == Sprites::STATE_REMOTE_CONTROL || Game::exitTimer > 0) {
                play.frames(PlayerSteps::STRIDE);
            } else {
                steps.walkToward(father->x, 40);
            }
        }
        EXPECT_EQ(PlayDriver::quest("QUEST_PIRATE_ESCAPE"), 1);
        ASSERT_TRUE(play.until([] { return PlayerSteps::standing(PLACE_SAND_CASTLE); }, 20 * SECONDS,
                               "the sand castle"));
    }
};

}  // namespace

TEST_P(CampaignCoast, TheEscapeToTheSandCastle) {
    road("continued", [&] { continueFrom("old-tree"); });
    road("the escape", [&] {
        EXPECT_EQ(PlayDriver::quest("LEVEL_TREEVALE_BOSS"), 1) << "the tree's fall kept";
        EXPECT_EQ(PlayDriver::quest("LEVEL_SANDCASTLE"), -1) << "the castle waits for the escape";
        ASSERT_TRUE(steps.enterMapLocation("treevale_boss", PLACE_ESCAPE, 60 * SECONDS));
        entering("the escape");
        escapeToTheSandCastle();
    });
    road("the sand castle, the dad's welcome", [&] {
        ASSERT_TRUE(play.until([] { return Conversation::inConversation; }, 10 * SECONDS, "the dad's welcome"));
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the dad's welcome"));
        ASSERT_EQ(PlayDriver::quest("QUEST_PIRATE"), 1);
        EXPECT_EQ(PlayDriver::quest("LEVEL_SANDCASTLE"), 1);
        leaveForTheWorldMap(PLACE_SAND_CASTLE);
        // Nothing of the wastes opens before the old harbour falls: the
        // robot head stays padlocked, the lake's harbours shut.
        EXPECT_EQ(PlayDriver::quest("LEVEL_PORT_BOSS"), -1);
        EXPECT_EQ(PlayDriver::quest("PORTS"), -1);
        auto robothead = MapLocation::getLocationByName("robothead");
        ASSERT_NE(robothead, nullptr);
        EXPECT_NE(robothead->lock, nullptr);
        for (const auto& harbour : Mapport::mapports) EXPECT_FALSE(harbour->active);
        // The dad's welcome shows the port.
        ASSERT_TRUE(play.until([] { return PlayDriver::quest("LEVEL_PORT") == 0; }, 30 * SECONDS, "the port shown"));
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("sand-castle");
}

// The port's three talks, 2-1 and the way back to its people and the dad.
TEST_P(CampaignCoast, ThePortsTalksAndPirateCove) {
    auto pirateCove = searchedSet(PIRATE_COAST, 1);
    if (HasFailure()) return;

    road("continued", [&] { continueFrom("sand-castle"); });
    road("the port's talks", [&] {
        into("port", PLACE_PORT);
        entering("the port");
        talkThrough("whale");
        EXPECT_EQ(PlayDriver::quest("QUEST_PIRATE_WHALE"), 1) << "the bikini lost";
        talkThrough("lady");
        EXPECT_EQ(PlayDriver::quest("QUEST_PIRATE_LADY"), 1) << "the lady along";
        talkThrough("bosun");
        ASSERT_EQ(PlayDriver::quest("QUEST_PIRATE"), 5) << "the dad taken again";
        leaveForTheWorldMap(PLACE_PORT);
        shown("LEVEL_201");
    });
    road("2-1 Pirate Cove", [&] {
        playLevelSet(pirateCove);
        EXPECT_EQ(PlayDriver::quest("QUEST_PIRATE_WHALE"), 2) << "the bikini found";
        EXPECT_EQ(PlayDriver::quest("QUEST_PIRATE"), 6) << "the dad freed";
        // The lady's rum waits on the sunken reef, two sets on.
        EXPECT_EQ(PlayDriver::quest("QUEST_PIRATE_LADY"), 1) << "the lady still along";
        EXPECT_EQ(PlayDriver::quest("LEVEL_205"), -1) << "2-5 still hidden";
    });
    road("the port, the bikini back and the parrot missed", [&] {
        into("port", PLACE_PORT);
        talkThrough("whale");
        ASSERT_TRUE(steps.answerTheWheel(KeyCodes::LEFT));
        ASSERT_TRUE(play.until([] { return Game::optionwheel == nullptr && Conversation::inConversation; },
                               5 * SECONDS, "the whale's thanks"));
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the whale's thanks"));
        ASSERT_TRUE(steps.questBanner());
        EXPECT_EQ(PlayDriver::quest("QUEST_PIRATE_WHALE"), 4);
        talkThrough("bosun");
        EXPECT_EQ(PlayDriver::quest("QUEST_PIRATE_BEARD"), 1) << "the parrot missed";
        leaveForTheWorldMap(PLACE_PORT);
    });
    road("the sand castle, the dad's sand", [&] {
        into("sandcastle", PLACE_SAND_CASTLE);
        talkThrough("rockdad");
        ASSERT_EQ(PlayDriver::quest("QUEST_PIRATE"), 7);
        EXPECT_EQ(PlayDriver::quest("QUEST_PIRATE_COLLECT"), 1);
        leaveForTheWorldMap(PLACE_SAND_CASTLE);
        shown("LEVEL_202");
        EXPECT_EQ(PlayDriver::quest("LEVEL_PORT_BOSS"), -1);
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("pirate-cove");
}

// The dad's sand from 2-2's chests and the castle mended.
TEST_P(CampaignCoast, GalleonBayAndTheCastleMended) {
    auto galleonBay = searchedSet(PIRATE_COAST, 2);
    if (HasFailure()) return;

    road("continued", [&] { continueFrom("pirate-cove"); });
    road("2-2 Galleon Bay", [&] {
        EXPECT_EQ(PlayDriver::quest("QUEST_PIRATE_COLLECT"), 1) << "the dad's sand asked for";
        playLevelSet(galleonBay);
        EXPECT_EQ(PlayDriver::quest("QUEST_PIRATE_COLLECT"), 2)
            << "the three bags of sand; " << PlayDriver::quest("QUEST_PIRATE_COLLECT_CURRENT") << " brought";
        EXPECT_EQ(PlayDriver::quest("LEVEL_203"), -1) << "2-3 waits for the castle mended";
    });
    road("the sand castle mended", [&] {
        into("sandcastle", PLACE_SAND_CASTLE);
        talkThrough("rockdad");
        ASSERT_TRUE(steps.questBanner());
        ASSERT_EQ(PlayDriver::quest("QUEST_PIRATE"), 8);
        leaveForTheWorldMap(PLACE_SAND_CASTLE);
        shown("LEVEL_203");
        EXPECT_EQ(PlayDriver::quest("LEVEL_PORT_BOSS"), -1);
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("galleon-bay");
}

// The wrecks' holds, the parrot found in the first and brought home.
TEST_P(CampaignCoast, TheWrecksAndTheParrotHome) {
    auto wrecks = searchedSet(PIRATE_COAST, 3);
    if (HasFailure()) return;

    road("continued", [&] { continueFrom("galleon-bay"); });
    road("2-3 The Wrecks", [&] {
        EXPECT_EQ(PlayDriver::quest("QUEST_PIRATE_BEARD"), 1) << "the parrot missed";
        playLevelSet(wrecks);
        EXPECT_EQ(PlayDriver::quest("QUEST_PIRATE_BEARD"), 2) << "the parrot found in a wreck's hold";
        EXPECT_EQ(PlayDriver::quest("LEVEL_204"), -1) << "2-4 waits for the parrot home";
    });
    road("the port, the parrot home", [&] {
        into("port", PLACE_PORT);
        talkThrough("bosun");
        ASSERT_TRUE(steps.questBanner());
        ASSERT_EQ(PlayDriver::quest("QUEST_PIRATE_BEARD"), 3) << "the bosun's thanks";
        leaveForTheWorldMap(PLACE_PORT);
        shown("LEVEL_204");
        EXPECT_EQ(PlayDriver::quest("LEVEL_PORT_BOSS"), -1);
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("the-wrecks");
}

// The sunken reef with the lady's rum, and the road to the old harbour.
TEST_P(CampaignCoast, TheSunkenReefAndHarbourRoad) {
    auto reef = searchedSet(PIRATE_COAST, 4);
    auto road5 = searchedSet(PIRATE_COAST, 5);
    if (HasFailure()) return;

    road("continued", [&] { continueFrom("the-wrecks"); });
    road("2-4 The Sunken Reef", [&] {
        EXPECT_EQ(PlayDriver::quest("QUEST_PIRATE_LADY"), 1) << "the lady along";
        playLevelSet(reef);
        EXPECT_EQ(PlayDriver::quest("QUEST_PIRATE_LADY"), 2) << "the lady at her rum";
        shown("LEVEL_205");
        EXPECT_EQ(PlayDriver::quest("LEVEL_PORT_BOSS"), -1) << "the old harbour waits for 2-5";
    });
    road("2-5 Harbour Road", [&] {
        playLevelSet(road5);
        shown("LEVEL_PORT_BOSS");
        EXPECT_EQ(PlayDriver::quest("PORTS"), -1) << "the harbours wait for the old harbour's fall";
        EXPECT_EQ(PlayDriver::quest("LEVEL_ROBOTHEAD"), -1);
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("harbour-road");
}

INSTANTIATE_TEST_SUITE_P(Seeds, CampaignCoast, ::testing::Values(1, 2, 3), CampaignLink::seedName);

}  // namespace play_campaign_coast_test
