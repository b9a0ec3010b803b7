// The campaign chain's road into the wastes (area 3), from the save the game
// wrote as the harbour boss's closing talk left for the world map (kept as
// "harbour-boss" by the coast's last link, HarbourBossRoad):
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
//
// By key input alone, as the forest's links are played.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/KeyCodes.h"
#include "playthrough/CampaignLink.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"
#include "setpieces/Questoozecap.h"
#include "world/Sprites.h"
#include "worldmap/MapHarbour.h"
#include "worldmap/Mapport.h"

namespace {

constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int PLACE_UBERTOWN = 909;
constexpr Int PLACE_ROBOT_HEAD = 911;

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

INSTANTIATE_TEST_SUITE_P(Seeds, CampaignWastes, ::testing::Values(1, 2, 3), CampaignLink::seedName);
