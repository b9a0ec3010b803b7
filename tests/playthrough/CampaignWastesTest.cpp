// The campaign chain's road through the wastes (area 3), from the save the
// game wrote as the harbour boss's closing talk left for the world map (kept
// as "harbour-boss" by the coast's last link, HarbourBossRoad), each link
// from the save the one before it kept:
//
//   TheRobotHeadUbertownAndTheCapacitor
//                               across the lake by the guide's harbours to
//                               the robot head (the villain's talk starts
//                               by itself and shows Ubertown); Ubertown's
//                               first visit (the old toast's call, the
//                               young toast's plan and the engineer's plans,
//                               which show the wastes' first set, and the
//                               capacitor picked up); back at the robot head
//                               the villain with his capacitor asks five
//                               rubies for the ride, which waits for the
//                               wastes' sets (NAH)                 -> ubertown
//   TheWastesAndTheFireworks    3-1 with the fireworks set off; Ubertown:
//                               the small dinosaur runs out and talks (which
//                               shows 3-2; Lady Pancake's question on the
//                               way answered for her), the young toast
//                               misses his pet                   -> the-wastes
//   LaserRidgeAndTheEngineersPlans
//                               3-2 with the engineer's three plans; his
//                               talk of the guard (which shows 3-3)
//                                                                -> laser-ridge
//   TheScrapyardAndTheMainframe 3-3 with the marked guard felled and the run
//                               out under the mainframe's count; the
//                               engineer's thanks (which show 3-4)
//                                                              -> the-scrapyard
//   HotDogFlatsAndThePetHome    3-4 with the young toast's pet found; his
//                               thanks (which show 3-5)       -> hot-dog-flats
//   TheBadlandsAndTheRide       3-5, the wastes' fifth ruby; the villain at
//                               the robot head takes five rubies for the
//                               ride (YUP) and flings the players to the
//                               wastelands boss's place; the save written as
//                               the robot head is left              -> the-ride
//
// A link that ends on the world map quits to the title there, as a player
// who stops would; the next continues from the title. The wastelands boss's
// fight is the chain's next link (WastelandsRoad), from the-ride.
// By key input alone, as the forest's and the coast's links are played.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "enemies/PathNode.h"
#include "platform/KeyCodes.h"
#include "playthrough/CampaignLink.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"
#include "setpieces/Questoozecap.h"
#include "world/Sprites.h"
#include "worldmap/MapHarbour.h"
#include "worldmap/Mapport.h"

namespace play_campaign_wastes_test {

namespace {

constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int PLACE_UBERTOWN = 909;
constexpr Int PLACE_ROBOT_HEAD = 911;
constexpr Int PLACE_WASTELANDS_BOSS = 924;
constexpr Int WASTES = 3;

class CampaignWastes : public CampaignLink {
protected:
    // The guide's harbour pair across the lake: the token walked to the
    // northern one and shot across by a press, until it stands by the
    // southern one.
    void acrossTheLake() {
        // The southern one lies nearest the robot head, the northern one
        // nearest the southern one across the water.
        Float rx = 0, rz = 0;
        ASSERT_TRUE(PlayDriver::mapLocation("robothead", rx, rz));
        auto nearestTo = [](Float x, Float z, const std::shared_ptr<Mapport>& not_) {
            std::shared_ptr<Mapport> best;
            for (const auto& harbour : Mapport::mapports) {
                if (!harbour || !harbour->active || harbour == not_) continue;
                if (!best || std::hypot(harbour->x - x, harbour->z - z) < std::hypot(best->x - x, best->z - z))
                    best = harbour;
            }
            return best;
        };
        auto south = nearestTo(rx, rz, nullptr);
        auto north = south ? nearestTo(south->x, south->z, south) : nullptr;
        ASSERT_TRUE(north && south && north != south) << "the lake's harbours are not open; " << PlayDriver::where();
        ASSERT_TRUE(play.walkMapTokenTo(north->x, north->z, 60, 60 * SECONDS, "the harbour north of the lake"));
        play.press(PlayerSteps::TALK);
        Float x = 0, z = 0;
        ASSERT_TRUE(play.until(
            [&] { return PlayDriver::mapTokenPosition(x, z) && std::hypot(x - south->x, z - south->z) < 200; },
            30 * SECONDS, "across the lake"));
    }

    // A town's location on the world map, walked into.
    void into(const std::string& location, Int place) {
        ASSERT_TRUE(steps.enterMapLocation(location, place, 90 * SECONDS));
    }
    // A location the talk just marked, shown on the world map.
    void shown(const std::string& value) {
        ASSERT_TRUE(play.until([&] { return PlayDriver::quest(value) == 0; }, 30 * SECONDS, value + " shown"));
    }

    // Ubertown after the fireworks: toward the square, where the small
    // dinosaur runs out to meet the players ("dinogoto"), talking through
    // what starts on the way: Lady Pancake's question by the square, while
    // it is open, is answered for her (the wheel's left), and the small
    // dinosaur's talk, whose end shows the ridge and raises the banner.
    void theSmallDinosaursEscape() {
        auto meeting = PathNode::getNodeByName("dinogoto");
        ASSERT_NE(meeting, nullptr) << "no meeting place by the square; " << PlayDriver::where();
        const Int start = play.frameCount();
        while (PlayDriver::quest("QUEST_WASTELAND_SMALLDINO") != 3 && play.frameCount() - start < 90 * SECONDS &&
               !play.exited()) {
            if (Game::optionwheel) {
                ASSERT_TRUE(steps.answerTheWheel(KeyCodes::LEFT));
            } else if (Conversation::inConversation) {
                play.press(PlayerSteps::TALK);
                play.frames(4);
            } else {
                strideToward(meeting->x, meeting->z);
            }
        }
        ASSERT_EQ(PlayDriver::quest("QUEST_WASTELAND_SMALLDINO"), 3)
            << "the small dinosaur did not talk; meeting place (" << meeting->x << ", " << meeting->y << ", "
            << meeting->z << "); " << PlayDriver::where();
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the small dinosaur's talk"));
        ASSERT_TRUE(steps.questBanner());
    }

    // One stride of a town's walk toward (x, z), both axes at once; a short
    // wait once there.
    void strideToward(Float x, Float z) {
        auto p = PlayerSteps::player();
        std::vector<Int> keys;
        if (p && std::hypot(p->x - x, p->z - z) > 40) {
            if (std::abs(x - p->x) > 15) keys.push_back(x > p->x ? KeyCodes::RIGHT : KeyCodes::LEFT);
            if (std::abs(z - p->z) > 15) keys.push_back(z > p->z ? KeyCodes::DOWN : KeyCodes::UP);
        }
        if (keys.empty()) return play.frames(PlayerSteps::STRIDE);
        for (Int key : keys) play.keyDown(key);
        play.frames(PlayerSteps::STRIDE);
        for (Int key : keys) play.keyUp(key);
        play.frames(1);
    }

    void leaveForTheWorldMap(Int town) {
        ASSERT_TRUE(steps.leaveTown(town, -1, 0, "out of the town's left edge"));
        ASSERT_TRUE(play.until(PlayerSteps::onWorldMap, 30 * SECONDS, "the world map"));
    }

    // Ubertown: the capacitor, where the villain needs it found, picked up
    // by walking onto it and held up until it is gone.
    void theCapacitor() {
        auto cap = PlayerSteps::nearest<Questoozecap>();
        ASSERT_NE(cap, nullptr) << "no capacitor in Ubertown; " << PlayDriver::where();
        ASSERT_TRUE(steps.walkTo(cap->x, cap->z, 30, 30 * SECONDS, "the capacitor",
                                 [] { return Quests::QUEST_WASTELAND_MRB == 2; }));
        ASSERT_TRUE(play.until([] { return Quests::QUEST_WASTELAND_MRB == 2; }, 10 * SECONDS, "the capacitor"));
        steps.questBanner();
    }
};

}  // namespace

TEST_P(CampaignWastes, TheRobotHeadUbertownAndTheCapacitor) {
    road("continued", [&] { continueFrom("harbour-boss"); });
    road("the robot head, the villain's first talk", [&] {
        EXPECT_EQ(PlayDriver::quest("LEVEL_PORT_BOSS"), 1);
        EXPECT_EQ(PlayDriver::quest("LEVEL_ROBOTHEAD"), 0);
        acrossTheLake();
        ASSERT_TRUE(steps.enterMapLocation("robothead", PLACE_ROBOT_HEAD, 90 * SECONDS));
        ASSERT_TRUE(play.until([] { return Conversation::inConversation; }, 10 * SECONDS, "the villain's talk"));
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the villain's talk"));
        EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_MRB"), 1);
        leaveForTheWorldMap(PLACE_ROBOT_HEAD);
    });
    road("Ubertown, the first visit", [&] {
        ASSERT_TRUE(steps.enterMapLocation("ubertown", PLACE_UBERTOWN, 90 * SECONDS));
        ASSERT_TRUE(steps.walkIntoTheCall("the old toast's call"));
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the old toast's call"));
        EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_PANCAKE"), 1);
        talkThrough("young_toast");
        EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_SMALLDINO"), 1);
        talkThrough("engineer");
        EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_COLLECT"), 1);
        EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_COLLECT_TARGET"), 3);
        theCapacitor();
        leaveForTheWorldMap(PLACE_UBERTOWN);
    });
    road("the robot head with the capacitor", [&] {
        ASSERT_TRUE(steps.enterMapLocation("robothead", PLACE_ROBOT_HEAD, 90 * SECONDS));
        // He asks five rubies for the ride; the wastes come first: NAH.
        talkThrough("mrb");
        ASSERT_TRUE(steps.answerTheWheel(KeyCodes::RIGHT));
        ASSERT_TRUE(play.until([] { return Conversation::inConversation; }, 5 * SECONDS, "the villain's answer"));
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the villain's answer"));
        EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_MRB"), 2);
        leaveForTheWorldMap(PLACE_ROBOT_HEAD);
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("ubertown");
    if (HasFailure()) return;
    EXPECT_EQ(PlayDriver::quest("LEVEL_ROBOTHEAD"), 1);
    EXPECT_GE(PlayDriver::quest("LEVEL_UBERTOWN"), 0);
    EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_MRB"), 2);
    EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_OLD_TOAST"), 1);
    EXPECT_GE(PlayDriver::quest("LEVEL_301"), 0) << "the wastes' first set shown";
    // Nothing of Crablantis before the beast falls.
    EXPECT_EQ(PlayDriver::quest("LEVEL_UBER_BOSS"), -1);
}

// 3-1 with the fireworks, and Ubertown after them: the small dinosaur's
// escape and the young toast's pet missed.
TEST_P(CampaignWastes, TheWastesAndTheFireworks) {
    auto wastes = searchedSet(WASTES, 1);
    if (HasFailure()) return;

    road("continued", [&] { continueFrom("ubertown"); });
    road("3-1 The Wastes", [&] {
        EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_SMALLDINO"), 1) << "the fireworks wanted";
        playLevelSet(wastes);
        EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_SMALLDINO"), 2) << "the fireworks set off";
        EXPECT_EQ(PlayDriver::quest("LEVEL_302"), -1) << "3-2 waits for the small dinosaur's talk";
    });
    road("Ubertown, the small dinosaur's escape and the pet missed", [&] {
        into("ubertown", PLACE_UBERTOWN);
        entering("Ubertown");
        theSmallDinosaursEscape();
        talkThrough("young_toast");
        EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_YOUNG_TOAST"), 1) << "the pet missed";
        leaveForTheWorldMap(PLACE_UBERTOWN);
        shown("LEVEL_302");
        EXPECT_EQ(PlayDriver::quest("LEVEL_303"), -1);
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("the-wastes");
}

// 3-2 with the engineer's three plans, and his talk of the guard.
TEST_P(CampaignWastes, LaserRidgeAndTheEngineersPlans) {
    auto ridge = searchedSet(WASTES, 2);
    if (HasFailure()) return;

    road("continued", [&] { continueFrom("the-wastes"); });
    road("3-2 Laser Ridge", [&] {
        EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_COLLECT"), 1) << "the plans sought";
        playLevelSet(ridge);
        EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_COLLECT"), 2)
            << "the three plans; " << PlayDriver::quest("QUEST_WASTELAND_COLLECT_CURRENT") << " found";
        EXPECT_EQ(PlayDriver::quest("LEVEL_303"), -1) << "3-3 waits for the engineer";
    });
    road("Ubertown, the engineer's guard", [&] {
        into("ubertown", PLACE_UBERTOWN);
        talkThrough("engineer");
        ASSERT_EQ(PlayDriver::quest("QUEST_WASTELAND_ASSASSINATE"), 1) << "the guard marked";
        leaveForTheWorldMap(PLACE_UBERTOWN);
        shown("LEVEL_303");
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("laser-ridge");
}

// 3-3 with the guard, the mainframe and the run out under its count, and
// the engineer's thanks.
TEST_P(CampaignWastes, TheScrapyardAndTheMainframe) {
    auto scrapyard = searchedSet(WASTES, 3);
    if (HasFailure()) return;

    road("continued", [&] { continueFrom("laser-ridge"); });
    road("3-3 The Scrapyard", [&] {
        EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_ASSASSINATE"), 1) << "the guard marked";
        playLevelSet(scrapyard);
        EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_ASSASSINATE"), 4) << "the mainframe's map left while it counted";
        EXPECT_EQ(PlayDriver::quest("LEVEL_304"), -1) << "3-4 waits for the engineer's thanks";
    });
    road("Ubertown, the engineer's thanks", [&] {
        into("ubertown", PLACE_UBERTOWN);
        talkThrough("engineer");
        ASSERT_TRUE(steps.questBanner());
        ASSERT_EQ(PlayDriver::quest("QUEST_WASTELAND_ASSASSINATE"), 5);
        leaveForTheWorldMap(PLACE_UBERTOWN);
        shown("LEVEL_304");
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("the-scrapyard");
}

// 3-4 with the young toast's pet found, and his thanks.
TEST_P(CampaignWastes, HotDogFlatsAndThePetHome) {
    auto flats = searchedSet(WASTES, 4);
    if (HasFailure()) return;

    road("continued", [&] { continueFrom("the-scrapyard"); });
    road("3-4 Hot-Dog Flats", [&] {
        EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_YOUNG_TOAST"), 1) << "the pet missed";
        playLevelSet(flats);
        EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_YOUNG_TOAST"), 2) << "the pet found and following";
        EXPECT_EQ(PlayDriver::quest("LEVEL_305"), -1) << "3-5 waits for the pet home";
    });
    road("Ubertown, the pet home", [&] {
        into("ubertown", PLACE_UBERTOWN);
        talkThrough("young_toast");
        ASSERT_TRUE(steps.questBanner());
        ASSERT_EQ(PlayDriver::quest("QUEST_WASTELAND_YOUNG_TOAST"), 3) << "the young toast's thanks";
        leaveForTheWorldMap(PLACE_UBERTOWN);
        shown("LEVEL_305");
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("hot-dog-flats");
}

// 3-5, the wastes' last set, and the ride on five rubies from the robot
// head to the wastelands boss's place. The link ends there, with the save
// the game wrote as the robot head was left.
TEST_P(CampaignWastes, TheBadlandsAndTheRide) {
    auto badlands = searchedSet(WASTES, 5);
    if (HasFailure()) return;

    road("continued", [&] { continueFrom("hot-dog-flats"); });
    road("3-5 The Badlands", [&] {
        playLevelSet(badlands);
        EXPECT_EQ(PlayDriver::quest("LEVEL_UBER_BOSS"), -1) << "the beast's place waits for the ride";
    });
    road("the robot head, the ride", [&] {
        // The five rubies of the wastes' sets pay it; the villain's stash is
        // no longer offered.
        EXPECT_GE(Quests::CURRENT_RUBIES, 5);
        EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_MRB_STASH"), 0);
        const Int rubies = Quests::CURRENT_RUBIES;
        into("robothead", PLACE_ROBOT_HEAD);
        entering("the robot head");
        talkThrough("mrb");
        ASSERT_TRUE(steps.answerTheWheel(KeyCodes::LEFT));
        ASSERT_TRUE(play.until([] { return Conversation::inConversation; }, 5 * SECONDS, "the villain's answer"));
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the villain's answer"));
        EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_MRB"), 8) << "the ride taken";
        ASSERT_TRUE(play.until([] { return PlayerSteps::standing(PLACE_WASTELANDS_BOSS); }, 30 * SECONDS,
                               "the wastelands boss's place"));
        EXPECT_EQ(Quests::CURRENT_RUBIES, rubies - 5);
        EXPECT_EQ(PlayDriver::quest("LEVEL_UBER_BOSS"), 0);
        // The ride was saved as the robot head was left.
        EXPECT_EQ(Quests::savedValue(Quests::CURRENT_SAVE, "QUEST_WASTELAND_MRB"), 8);
    });
    endAs("the-ride");
}

INSTANTIATE_TEST_SUITE_P(Seeds, CampaignWastes, ::testing::Values(1, 2, 3), CampaignLink::seedName);

}  // namespace play_campaign_wastes_test
