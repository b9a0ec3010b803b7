// The campaign chain's link of the wastelands boss (the wastes' last), from
// the save the ride left (kept as "the-ride" by the wastes' link
// CampaignWastes.TheBadlandsAndTheRide: 3-5 done, five rubies paid at the
// robot head, the beast's place open): the wastelands boss place from the
// world map, the rider's talk that wakes the beast, the chase through its
// four road blocks (run ahead, turn back and strike it while it is stuck),
// the stand at the end of the road with its falling fists outrun and its
// toxic balls knocked back into its face, and the road on to Crablantis once
// it has fallen; the save the game wrote as the boss place was left is kept
// as "wastelands-boss", where Crablantis's links begin. By key input alone,
// reading where the beast, its fists and its balls are to choose each press.
// Through the fight it looks at what a player sees: itself on screen with
// road ahead in the chase, the beast's bump lit just while it can be struck,
// the bar at its health after each blow.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/Main.h"
#include "bosses/BossHUD.h"
#include "bosses/Boss_wastelands.h"
#include "bosses/Boss_wastelands_pounder.h"
#include "bosses/Boss_wastelands_toxicball.h"
#include "enemies/PathNode.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/CampaignLink.h"
#include "playthrough/PlayerSteps.h"
#include "quests/Conversation.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace play_wastelands_road_test {

namespace {

constexpr Int PLACE_WASTELANDS_BOSS = 924;
constexpr Int PLACE_CRABLANTIS = 913;
constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int BOSS_HP = 7;
constexpr Int ROAD_BLOCKS = 4;
// Frames the fight may take, from the end of the rider's talk.
constexpr Int FIGHT_LIMIT = 150 * SECONDS;
// Where the player waits for the beast to stick: this far beyond the road
// block, out of reach of its bite.
constexpr Float BLOCK_AHEAD = 320;
// Where the player waits in the last stand: this far right of the beast,
// near the right of the screen, with room to run from the fists.
constexpr Float STAND_OFF = 1200;
// In its stand the beast keeps the players no further left than this short
// of its middle.
constexpr Float BEAST_PUSH = 320;
// Less room than this before an edge counts as none.
constexpr Float EDGE_ROOM = 60;
// A fist's marker this many frames before it drops is run from, until it
// is this far behind.
constexpr Int FIST_WARNING = 30;
constexpr Float FIST_CLEAR = 260;
// The beast is struck from this near its middle; the swing goes near the
// top of the jump, once the player rises slower than this.
constexpr Float OVERHEAD_REACH = 260;
constexpr Float APEX_VY = -3;
// A toxic ball this near (sideways and up) is struck.
constexpr Float BALL_REACH = 110;
// In the chase the screen shows at least this much road ahead of the
// player (a fifth of the stage).
constexpr Float ROAD_AHEAD = 384;
// The skeleton mixes one pose into the next over a fifth of a second.
constexpr Int MIX_FRAMES = 15;

std::shared_ptr<Player> player() {
    return PlayerSteps::player();
}

// The fists near the player (within FIST_CLEAR sideways) that threaten it:
// the nearest one falling or lying on the ground until it blows up, and
// whether a marker is about to drop.
struct FistThreat {
    std::shared_ptr<Boss_wastelands_pounder> down;
    bool marker = false;
};
FistThreat fistThreat() {
    FistThreat threat;
    auto p = player();
    if (!p) return threat;
    for (const auto& object : Sprites::sprite) {
        auto fist = std::dynamic_pointer_cast<Boss_wastelands_pounder>(object);
        if (!fist || fist->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        const Float off = std::abs(fist->x - p->x);
        if (off >= FIST_CLEAR) continue;
        if (fist->state == Sprites::STATE_IDLE) {
            threat.marker |= fist->timer > Boss_wastelands_pounder::MARKER_FRAMES - FIST_WARNING;
        } else if (!threat.down || off < std::abs(threat.down->x - p->x)) {
            threat.down = fist;
        }
    }
    return threat;
}

// One blow at the beast, whose body hangs above the player's head: toward
// it while out of reach, else a jump and a swing of the sword near the top
// of the jump.
void strikeOverhead(PlayDriver& play, PlayerSteps& steps, const std::shared_ptr<GameObject>& target) {
    auto p = player();
    if (!p) return play.frames(PlayerSteps::STRIDE);
    if (std::abs(target->x - p->x) > OVERHEAD_REACH) return steps.walkToward(target->x, OVERHEAD_REACH);
    steps.face(target->x);
    play.keyDown(PlayerSteps::JUMP);
    play.until([&] { return p->vy >= APEX_VY && !Sprites::onGround(p.get()); }, SECONDS,
               "the top of the jump");
    play.keyUp(PlayerSteps::JUMP);
    play.press(PlayerSteps::SWORD);
    play.until([&] { return Sprites::onGround(p.get()); }, 2 * SECONDS, "back on the ground");
}

std::string bossState(const Boss_wastelands& boss) {
    return "beast state " + std::to_string(boss.state) + " at x " + std::to_string(boss.x) + ", road block " +
           std::to_string(boss.roadBlocks) + ", hp " + std::to_string(boss.hp) + "; " + PlayDriver::where();
}

using WastelandsRoad = CampaignLink;

}  // namespace

TEST_P(WastelandsRoad, TheChaseThroughTheRoadBlocksTheStandAndOnToCrablantis) {
    continueFrom("the-ride");
    if (HasFatalFailure()) return;
    // The ride is paid and the beast's place stands open for the return;
    // nothing of Crablantis before it falls.
    EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_MRB"), 8);
    EXPECT_EQ(PlayDriver::quest("LEVEL_UBER_BOSS"), 0);
    EXPECT_EQ(PlayDriver::quest("LEVEL_305"), 1);
    EXPECT_EQ(PlayDriver::quest("LEVEL_401"), -1);
    ASSERT_TRUE(steps.enterMapLocation("uber_boss", PLACE_WASTELANDS_BOSS, 60 * SECONDS));
    entering("the wastelands boss");

    // The rider flies in beside the sleeping beast and talks; the end of his
    // talk wakes it.
    auto boss = Boss_wastelands::getInstance();
    ASSERT_NE(boss, nullptr) << PlayDriver::where();
    EXPECT_FALSE(boss->activated);
    ASSERT_TRUE(play.until([] { return Conversation::inConversation; }, 10 * SECONDS, "the rider's talk"));
    ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the rider's talk"));
    ASSERT_TRUE(play.until([&] { return boss->activated; }, 5 * SECONDS, "the beast woken by the talk"));

    // The chase: ahead of the beast to beyond the road block it heads for,
    // back to strike it while it sticks there, and on again.
    const Int fightStart = play.frameCount();
    // What the player sees in the chase: itself on screen with road ahead of
    // it; the beast's bump lit whenever it can be struck and dark otherwise;
    // the bar at the beast's health after every blow.
    Float leastAhead = Main::STAGE_WIDTH;
    Int offScreen = 0, bumpWrong = 0, barWrong = 0;
    Int lastState = boss->state, changedAt = play.frameCount();
    auto look = [&] {
        auto p = player();
        if (!p || !boss->rig) return;
        if (boss->state != lastState) {
            lastState = boss->state;
            changedAt = play.frameCount();
        }
        // The pose's picture follows its state within the skeleton's mix.
        const bool stuck = boss->state == Sprites::STATE_VULNERABLE;
        if (play.frameCount() - changedAt > MIX_FRAMES)
            bumpWrong += (boss->rig->getSlotAttachment("bump") == "beastBumpLit") != stuck ? 1 : 0;
        if (Game::bossHUD && std::abs(Game::bossHUD->hp - boss->hp) > 0.01) ++barWrong;
        if (boss->roadBlocks > ROAD_BLOCKS || boss->state == Sprites::STATE_ATTACK_1) return;
        const Float ahead = Map::cameraLeft + Main::STAGE_WIDTH - p->x;
        if (ahead < 0 || p->x < Map::cameraLeft) ++offScreen;
        // The road ahead counts from the chase on: while the beast wakes the
        // screen frames it and the player together.
        if (boss->state != Sprites::STATE_ON && boss->state != Sprites::STATE_OFF)
            leastAhead = std::min(leastAhead, ahead);
    };
    while (boss->state != Sprites::STATE_DEFEATED && play.frameCount() - fightStart < FIGHT_LIMIT &&
           !play.exited() && player()) {
        auto p = player();
        look();
        if (boss->state == Sprites::STATE_VULNERABLE) {
            strikeOverhead(play, steps, boss);
            continue;
        }
        if (boss->roadBlocks <= ROAD_BLOCKS) {
            auto block = PathNode::getNodeByName(std::to_string(boss->roadBlocks));
            ASSERT_NE(block, nullptr) << bossState(*boss);
            steps.walkToward(block->x + BLOCK_AHEAD, 40);
            continue;
        }
        // The last stand: fists outrun, balls struck back, waiting at a
        // distance meanwhile.
        auto ball = PlayerSteps::nearest<Boss_wastelands_toxicball>();
        const auto threat = fistThreat();
        if (threat.down || threat.marker) {
            // Away from a fist that is falling or down, while there is room
            // (the screen's edge on the right, the beast's push on the
            // left); markers that still follow are outrun toward the side
            // with more room, and trail behind from then on.
            const Float roomRight = Map::cameraLeft + Main::STAGE_WIDTH - p->x;
            const Float roomLeft = p->x - (boss->x - BEAST_PUSH);
            const bool right = threat.down ? threat.down->x <= p->x : roomRight > roomLeft;
            if ((right ? roomRight : roomLeft) < EDGE_ROOM)
                play.frames(1);
            else
                play.press(right ? KeyCodes::RIGHT : KeyCodes::LEFT, PlayDriver::MIN_HOLD);
        } else if (ball && ball->state == Sprites::STATE_IDLE && std::abs(ball->x - p->x) < BALL_REACH * 2 &&
                   ball->timer >= Boss_wastelands_toxicball::KNOCK_BACK_FROM) {
            steps.face(ball->x);
            if (std::abs(ball->x - p->x) < BALL_REACH && p->y - ball->y < 2 * BALL_REACH)
                play.press(PlayerSteps::SWORD);
            else
                play.frames(1);
        } else if (std::abs(p->x - (boss->x + STAND_OFF)) > 40) {
            steps.walkToward(boss->x + STAND_OFF, 40);
        } else {
            steps.face(boss->x);
            play.frames(2);
        }
    }
    std::printf("wastelands: least road ahead of the player in the chase %.0f px, %d looks off screen, %d with the "
                "bump wrong, %d with the bar wrong\n",
                double(leastAhead), offScreen, bumpWrong, barWrong);
    EXPECT_EQ(offScreen, 0) << "the player ran off the screen in the chase";
    EXPECT_GE(leastAhead, ROAD_AHEAD) << "the chase camera shows too little road ahead of the player";
    EXPECT_EQ(bumpWrong, 0) << "the bump does not say when the beast can be struck";
    EXPECT_EQ(barWrong, 0) << "the bar does not follow the blows";
    ASSERT_LT(boss->hp, BOSS_HP) << "no blow landed; " << bossState(*boss);
    ASSERT_EQ(boss->state, Sprites::STATE_DEFEATED) << bossState(*boss);
    EXPECT_EQ(boss->hp, 0);

    // It rises out of view and the road goes on to Crablantis.
    ASSERT_TRUE(
        play.until([] { return PlayerSteps::standing(PLACE_CRABLANTIS); }, 30 * SECONDS, "Crablantis"));
    EXPECT_EQ(PlayDriver::quest("LEVEL_UBER_BOSS"), 1);
    EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_MRB"), 8);
    // The win was saved as the boss place was left.
    std::ifstream saved(play.userFolder() / "saves" / "save0.xml");
    const std::string slot{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
    EXPECT_NE(slot.find("LEVEL_UBER_BOSS,1,"), std::string::npos) << slot;
    // The save the boss place's leaving wrote: where Crablantis begins.
    endAs("wastelands-boss");
}

INSTANTIATE_TEST_SUITE_P(Seeds, WastelandsRoad, ::testing::Values(1, 2, 3), CampaignLink::seedName);

}  // namespace play_wastelands_road_test
