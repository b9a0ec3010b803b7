// A new game played from the title through the whole tutorial to the
// lighthouse town and on to the world map, by key input alone. The script
// reads where the guide, the player and the props are to choose each press,
// as a person looks at the screen.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/Main.h"
#include "enemies/PathNode.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/PlayerProfile.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "quests/Conversation.h"
#include "setpieces/Tutorialcake.h"
#include "setpieces/Tutorialfather.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

constexpr Int PLACE_TUTORIAL = 921;
constexpr Int PLACE_LIGHTHOUSE = 903;
constexpr Int PLACE_WORLD_MAP = 900;
constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int JUMP = 'X';
constexpr Int SWORD = 'C';
constexpr Int ITEM = 'S';
// A step of walking: the arrow held this many frames.
constexpr Int STRIDE = 8;

class TutorialRoad : public PlayTest {
protected:
    static std::shared_ptr<Player> player() { return PlayerSteps::player(); }
    static Int step() {
        auto guide = Tutorialfather::getInstance();
        return guide ? guide->tutorialPosition : -1;
    }
    static Float nodeX(const std::string& name) {
        auto node = PathNode::getNodeByName(name);
        return node ? node->x : 0;
    }
    // The guide's state and the tutorial's quest value, for failures.
    static std::string guideState() {
        auto guide = Tutorialfather::getInstance();
        if (!guide) return "(no guide)";
        return "(guide state " + std::to_string(guide->state) + " at x " + std::to_string(static_cast<Int>(guide->x)) +
               ", TUTORIAL0 " + std::to_string(PlayDriver::quest("TUTORIAL0")) + ")";
    }
    static Int currentItem() {
        auto p = player();
        return p && p->inventory && p->inventory->CURRENT_ITEM ? p->inventory->CURRENT_ITEM->item : -1;
    }

    PlayerSteps steps{play};

    // One stride toward x, jumping where a step rises in the way; a short
    // wait when already within `near`.
    void walkToward(Float x, Float near = 40) { steps.walkToward(x, near); }

    // Turns the player toward x without walking far.
    void face(Float x) { steps.face(x); }

    // Holds the item key until the backpack opens, picks the bombs (the
    // category left of the potions) and closes it.
    void chooseBombs() {
        ASSERT_TRUE(play.holdUntil({ITEM}, [] { return player() && player()->state == Sprites::STATE_INVENTORY; },
                                   3 * SECONDS, "the backpack to open"));
        play.frames(10);
        play.press(KeyCodes::LEFT);
        play.frames(10);
        play.press(JUMP);
        play.frames(20);
    }

    void throwBombAt(Float x) {
        face(x);
        if (currentItem() != Inventory::ITEM_BOMB_NORMAL) chooseBombs();
        play.press(ITEM);
        play.frames(2 * SECONDS);
    }

    // The fight: toward the nearest blob that is out, swinging in reach.
    void fight() {
        auto p = player();
        auto guide = Tutorialfather::getInstance();
        std::shared_ptr<GameObject> nearest;
        for (const auto& blob : guide->blobLinkages) {
            if (!blob || !blob->visible || blob->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
            if (!nearest || std::abs(blob->x - p->x) < std::abs(nearest->x - p->x)) nearest = blob;
        }
        if (!nearest) return play.frames(STRIDE);
        if (std::abs(nearest->x - p->x) > 90) return walkToward(nearest->x, 90);
        face(nearest->x);
        play.press(SWORD);
    }

    // One choice of what to do, by the guide's step.
    void act() {
        if (Conversation::inConversation) {
            play.press(JUMP);
            play.frames(4);
            return;
        }
        auto p = player();
        auto guide = Tutorialfather::getInstance();
        if (!p || !guide) return play.frames(STRIDE);
        switch (step()) {
            case 7:
            case 8: return walkToward(nodeX("t7") + 40);
            case 9: return walkToward(nodeX("t8"));
            case 10: return fight();
            case 11:
            case 12: return walkToward(nodeX("t9") - 120, 20);
            case 14:
                if (p->playerProfile && p->hp < p->playerProfile->totalHp) play.press(ITEM);
                return play.frames(STRIDE);
            case 15:
                // Off the walkway's end, down beside the guide.
                if (p->y < guide->y - 40) return walkToward(guide->x, 10);
                return walkToward(guide->x - 100, 60);
            case 16: {
                // From beside the guide, toward the blocks on the left.
                if (std::abs(p->x - (guide->x - 100)) > 60) return walkToward(guide->x - 100, 60);
                if (!guide->blockLinkages.empty()) throwBombAt(guide->blockLinkages.front()->x);
                return;
            }
            case 17: return walkToward(guide->x + 100, 60);
            case 18: {
                auto cake = Tutorialcake::getInstance();
                if (!cake) return play.frames(STRIDE);
                if (cake->state == Sprites::STATE_IDLE) {
                    if (std::abs(p->x - (cake->x + 160)) > 40) return walkToward(cake->x + 160);
                    return throwBombAt(cake->x);
                }
                if (cake->state == Sprites::STATE_ACTIVE) return walkToward(cake->x, 30);
                return play.frames(STRIDE);
            }
            case 20:
                // Into the villain's trap and his bombs.
                return walkToward(nodeX("mrbtrap"), 30);
            default: return walkToward(guide->x, 100);
        }
    }
};

}  // namespace

TEST_F(TutorialRoad, NewGameThroughTheTutorialToTheLighthouseAndTheWorldMap) {
    startAtTitle();
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(PLACE_TUTORIAL) && player(); }, 30 * SECONDS,
                           "the tutorial's player"));

    // Each lesson in its order; the steps the guide reaches are kept.
    Int reached = 0;
    const Int limit = 10 * 60 * SECONDS;
    const Int startFrame = play.frameCount();
    while (!PlayDriver::inPlace(PLACE_LIGHTHOUSE) && play.frameCount() - startFrame < limit && !play.exited()) {
        if (PlayDriver::inPlace(PLACE_TUTORIAL)) {
            const Int now = step();
            ASSERT_LE(now, reached + 1) << "the guide skipped a step; " << PlayDriver::where();
            reached = std::max(reached, now);
            // The road is always on screen.
            if (auto p = player(); p && !Conversation::inConversation && Map::cameraTargetsContains(p.get())) {
                const Float shown = Main::STAGE_HCENTRE / std::max(Map::scale.x, 1.0);
                const Float centre = Map::cameraLeft + Main::STAGE_HCENTRE;
                ASSERT_LT(std::abs(p->x - centre), shown + 60)
                    << "the player left the screen at step " << now << "; " << PlayDriver::where();
            }
        }
        act();
    }
    ASSERT_TRUE(PlayDriver::inPlace(PLACE_LIGHTHOUSE)) << "stopped at step " << reached << " " << guideState() << "; "
                                                      << PlayDriver::where();
    EXPECT_EQ(reached, 20);
    EXPECT_EQ(PlayDriver::quest("TUTORIAL0"), 4);
    EXPECT_EQ(PlayDriver::quest("TUTORIAL_CALLBACK"), 1);
    // Nothing in the tutorial gives experience.
    EXPECT_EQ(PlayerProfile::xp, 0);
    EXPECT_EQ(Game::levelup, nullptr);

    // The lighthouse: the granny's talk starts as the player comes to; the
    // guide's hat lies on the way out of the left edge to the world map.
    ASSERT_TRUE(play.until([] { return player() != nullptr; }, 10 * SECONDS, "the player at the lighthouse"));
    ASSERT_TRUE(play.until([] { return Conversation::inConversation; }, 2 * SECONDS, "the granny's talk"));
    ASSERT_TRUE(steps.walkOutToTheMap(KeyCodes::LEFT, 60 * SECONDS, "the world map"));
    EXPECT_EQ(PlayDriver::quest("QUEST_HAT"), 1);
    EXPECT_EQ(PlayDriver::quest("TUTORIAL0"), 4);
}
