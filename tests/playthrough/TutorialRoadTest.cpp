// A new game played from the title through the whole tutorial to the
// lighthouse town and on to the world map, by key input alone. The script
// reads where the guide, the player and the props are to choose each press,
// as a person looks at the screen.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "app/Game.h"
#include "app/Main.h"
#include "effects/ControlInstruction.h"
#include "enemies/PathNode.h"
#include "enemies/PurpleBlob.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/PlayerProfile.h"
#include "levelobjects/BreakBlock.h"
#include "platform/DisplayObject.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "quests/Conversation.h"
#include "setpieces/TutorialMrB.h"
#include "setpieces/Tutorialcake.h"
#include "setpieces/Tutorialfather.h"
#include "support/DrawnFigure.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace play_tutorial_road_test {

namespace {

constexpr Int PLACE_TUTORIAL = 921;
constexpr Int PLACE_LIGHTHOUSE = 903;
constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int JUMP = 'X';
constexpr Int SWORD = 'C';
constexpr Int ITEM = 'S';

class TutorialRoad : public PlayTest {
protected:
    static std::shared_ptr<Player> player() { return PlayerSteps::player(); }
    static Int step() { return PlayerSteps::tutorialStep(); }
    static Int currentItem() { return PlayerSteps::currentItem(); }
    // The guide's state and the tutorial's quest value, for failures.
    static std::string guideState() {
        auto guide = Tutorialfather::getInstance();
        if (!guide) return "(no guide)";
        return "(guide state " + std::to_string(guide->state) + " at x " + std::to_string(static_cast<Int>(guide->x)) +
               ", TUTORIAL0 " + std::to_string(PlayDriver::quest("TUTORIAL0")) + ")";
    }

    PlayerSteps steps{play};
};

// The villain's scene as the player sees it: from his arrival on he is never
// drawn behind the level's tiles (they are drawn over him), and while he is
// framed (his talk, once the camera has come to rest, and his bombing run,
// which the camera follows) he stands whole on the stage, between a talk's
// bars.
class VillainWatch {
public:
    void check() {
        auto villain = TutorialMrB::getInstance();
        const Float left = Map::cameraLeft, top = Map::cameraTop;
        const bool steady = std::abs(left - lastLeft) < 0.5 && std::abs(top - lastTop) < 0.5;
        lastLeft = left, lastTop = top;
        if (!villain || villain->tutorialPosition < 1) return;
        const DrawnFigure figure = drawnFigure(*villain);
        if (figure.empty()) return;
        const FigureBox& f = figure.level;
        const FigureBox& s = figure.stage;
        const std::string at = "the villain at his step " + std::to_string(villain->tutorialPosition);
        for (Int c = Map::xToColumn(std::floor(f.left)); c <= Map::xToColumn(std::floor(f.right)) && !behindTiles; ++c) {
            for (Int r = Map::yToRow(std::floor(f.top)); r <= Map::yToRow(std::floor(f.bottom)) && !behindTiles; ++r) {
                if (!Map::solid(c, r)) continue;
                behindTiles = true;
                ADD_FAILURE() << at << " is drawn behind the tile at column " << c << ", row " << r
                              << "; his figure spans x " << f.left << " to " << f.right << ", y " << f.top << " to "
                              << f.bottom << "; " << PlayDriver::where();
            }
        }
        const bool talking = Conversation::inConversation;
        const bool bombing = villain->tutorialPosition == 10 || villain->tutorialPosition == 11;
        if (!(talking && steady) && !bombing) return;
        ++framed;
        const Float bar = talking ? Conversation::BAR_HEIGHT : 0;
        if (!cut && (s.top < bar - SLACK || s.bottom > Main::STAGE_HEIGHT - bar + SLACK || s.left < -SLACK ||
                     s.right > Main::STAGE_WIDTH + SLACK)) {
            cut = true;
            ADD_FAILURE() << at << " is cut by the edge of the screen" << (talking ? " or a talk's bar" : "")
                          << ": he spans the stage from " << s << "; " << PlayDriver::where();
        }
    }
    // Samples in which he was framed.
    Int framed = 0;

private:
    // Stage pixels by which a figure may reach past an edge (a raised hand).
    static constexpr Float SLACK = 12;
    Float lastLeft = 0, lastTop = 0;
    bool behindTiles = false, cut = false;
};

}  // namespace

TEST_F(TutorialRoad, NewGameThroughTheTutorialToTheLighthouseAndTheWorldMap) {
    newGameIntoTheTutorial();
    if (HasFatalFailure()) return;

    // Each lesson in its order, the guide never a step ahead of the last
    // one seen, the road always on screen, the villain never behind the
    // level's walls nor cut by the screen's edge.
    Int seen = 0;
    VillainWatch villain;
    const Int reached = steps.playTutorial(10 * 60 * SECONDS, [&] {
        if (!PlayDriver::inPlace(PLACE_TUTORIAL)) return;
        villain.check();
        const Int now = step();
        EXPECT_LE(now, seen + 1) << "the guide skipped a step; " << PlayDriver::where();
        seen = std::max(seen, now);
        if (auto p = player(); p && !Conversation::inConversation && Map::cameraTargetsContains(p.get())) {
            const Float shown = Main::STAGE_HCENTRE / std::max(Map::scale.x, 1.0);
            const Float centre = Map::cameraLeft + Main::STAGE_HCENTRE;
            EXPECT_LT(std::abs(p->x - centre), shown + 60)
                << "the player left the screen at step " << now << "; " << PlayDriver::where();
        }
    });
    ASSERT_TRUE(PlayDriver::inPlace(PLACE_LIGHTHOUSE)) << guideState();
    EXPECT_GT(villain.framed, 0);
    EXPECT_EQ(reached, 20);
    EXPECT_EQ(PlayDriver::quest("TUTORIAL0"), 4);
    EXPECT_EQ(PlayDriver::quest("TUTORIAL_CALLBACK"), 1);
    // Nothing in the tutorial gives experience.
    EXPECT_EQ(PlayerProfile::xp, 0);
    EXPECT_EQ(Game::levelup, nullptr);

    // The lighthouse: the guide's hat, then out of the left edge to the
    // world map.
    ASSERT_TRUE(steps.hatToTheWorldMap());
    EXPECT_EQ(PlayDriver::quest("QUEST_HAT"), 1);
    EXPECT_EQ(PlayDriver::quest("TUTORIAL0"), 4);
}

namespace {

// A player who only walks right at a steady pace, reads each talk through
// and does what the prompt over it asks, nothing more: the arrow held all
// the way, the jump key at the jump prompt, the sword at the sword prompt
// (and in the fight the guide's talk announces), the item key at the item
// prompts, the arrows in the backpack.
class SteadyWalker : public TutorialRoad {
protected:
    // The prompt on screen, if one is up.
    static std::shared_ptr<ControlInstruction> prompt() {
        for (const auto& o : Sprites::sprite) {
            auto shown = std::dynamic_pointer_cast<ControlInstruction>(o);
            if (shown && (shown->state == Sprites::STATE_ON || shown->state == Sprites::STATE_IDLE)) return shown;
        }
        return nullptr;
    }
    static bool blobsOut() {
        auto guide = Tutorialfather::getInstance();
        if (!guide) return false;
        for (const auto& blob : guide->blobLinkages)
            if (blob && blob->visible && blob->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) return true;
        return false;
    }
    // Whether x is shown with `margin` to spare on both sides.
    static bool shown(Float x, Float margin) {
        const Float half = Main::STAGE_HCENTRE / std::max(Map::scale.x, 1.0);
        return std::abs(x - (Map::cameraLeft + Main::STAGE_HCENTRE)) < half - margin;
    }

    std::set<std::string> promptsSeen;
    bool swungWithTheSword = false;
    Int frame = 0;

    // One frame of the walk (or one press).
    void walk() {
        ++frame;
        auto p = player();
        if (!p) return play.frames(1);
        if (Conversation::inConversation) {
            // Each line read, then the next.
            if (frame % 40 == 0) play.press(JUMP);
            else play.frames(1);
            return;
        }
        auto shownPrompt = prompt();
        const std::string asked = shownPrompt ? shownPrompt->action : "";
        if (shownPrompt) {
            promptsSeen.insert(std::to_string(step()) + ":" + asked);
            // A prompt that has been up a while is where the player sees it,
            // clear of the screen's edges, once the camera has come to rest.
            if (std::abs(Map::cameraLeft - Map::constrainLeft) < 5) {
                EXPECT_TRUE(shown(shownPrompt->x, 90)) << asked << " at step " << step() << "; " << PlayDriver::where();
            }
        }
        if (p->state == Sprites::STATE_INVENTORY) {
            // The backpack open: the arrows to the bombs, then the item key.
            if (play.isDown(KeyCodes::RIGHT)) play.keyUp(KeyCodes::RIGHT);
            if (currentItem() != Inventory::ITEM_BOMB_NORMAL) play.press(KeyCodes::LEFT);
            else play.press(ITEM);
            return play.frames(10);
        }
        if (!play.isDown(KeyCodes::RIGHT)) play.keyDown(KeyCodes::RIGHT);
        if (asked == "A_DOWN") return play.press({JUMP}, 14);
        if (asked == "A_UP_HOLD") {
            play.holdUntil({ITEM}, [] { return player() && player()->state == Sprites::STATE_INVENTORY; }, SECONDS,
                           "the backpack");
            return;
        }
        const bool swing = (asked == "A_LEFT" || blobsOut()) && frame % 20 == 0;
        if (swing) {
            play.press(SWORD);
            if (!p->disableAttack && player()->state == Sprites::STATE_ATTACKING) swungWithTheSword = true;
            return;
        }
        if (asked == "A_UP") {
            play.press(ITEM);
            return play.frames(20);
        }
        play.frames(1);
    }
};

}  // namespace

// The steady walker strands nowhere: each gate holds it until the guide sets
// off beside it, the fight's pit keeps it there until the blobs come, and
// every lesson reaches it, each prompt clear of the screen's edges: the jump
// at the first step, the sword, the potion, the bomb (hold, the arrows,
// throw), the cake, the giraffe waiting in it; then the villain and the
// lighthouse.
TEST_F(SteadyWalker, HoldingRightAndDoingWhatThePromptsAskGetsEveryLesson) {
    newGameIntoTheTutorial();
    if (HasFatalFailure()) return;
    const Int limit = 6 * 60 * SECONDS;
    const Int startFrame = play.frameCount();
    Int reached = 0;
    while (!PlayDriver::inPlace(PLACE_LIGHTHOUSE) && play.frameCount() - startFrame < limit && !play.exited()) {
        if (PlayDriver::inPlace(PLACE_TUTORIAL)) reached = std::max(reached, step());
        walk();
    }
    play.releaseAll();
    ASSERT_TRUE(PlayDriver::inPlace(PLACE_LIGHTHOUSE)) << "stopped at step " << reached << " " << guideState() << "; "
                                                      << PlayDriver::where();
    EXPECT_EQ(reached, 20);
    EXPECT_EQ(PlayDriver::quest("TUTORIAL0"), 4);
    for (const char* lesson : {"0:A_DOWN", "7:A_LEFT", "14:A_UP", "16:A_UP_HOLD", "16:arrows", "16:A_UP", "18:A_UP"}) {
        EXPECT_TRUE(promptsSeen.count(lesson)) << "no prompt " << lesson;
    }
    EXPECT_TRUE(swungWithTheSword);
}

namespace {

// A walker whose steps come late, early or wrong: at every new lesson it
// first stands idle a while (late), it walks on past the guide while he
// talks to the air (early), its first bomb at the blocks and its first at
// the cake go the wrong way (missed), and in the fight it leaves the blobs
// to the guide for a while. Then it does what the prompt asks, as the
// steady walker does.
class CarelessWalker : public SteadyWalker {
protected:
    // Frames it stands idle when a step is new.
    static constexpr Int DAWDLE = 4 * SECONDS;
    // Longer than this with no talk, no prompt, no guide on the move and no
    // new step is a tutorial with nothing to do.
    static constexpr Int STALL = 15 * SECONDS;

    Int lastStep = -1;
    Int stepSince = 0;
    Int quiet = 0;
    Int longestQuiet = 0;
    std::string stalledAt;
    bool missedBlocks = false, missedCake = false;

    // Turns left and throws the bomb chosen, away from what it is for.
    void throwTheWrongWay() {
        play.releaseAll();
        play.press({KeyCodes::LEFT}, 3);
        play.press(ITEM);
        play.frames(90);
    }

    void carelessStep() {
        const Int now = step();
        if (now != lastStep) {
            lastStep = now;
            stepSince = 0;
        }
        ++stepSince;
        auto guide = Tutorialfather::getInstance();
        const bool alive = Conversation::inConversation || prompt() || (guide && std::abs(guide->vx) > 0.5) ||
                           stepSince == 1 || !player() || player()->state == Sprites::STATE_INVENTORY;
        quiet = alive ? 0 : quiet + 1;
        if (quiet > longestQuiet) {
            longestQuiet = quiet;
            if (quiet == STALL) stalledAt = "step " + std::to_string(now) + " " + guideState() + "; " + PlayDriver::where();
        }
        if (Conversation::inConversation) return walk();
        if (stepSince < DAWDLE && now != 10) {
            // Late: stands and looks first (but no later than the fight).
            play.releaseAll();
            return play.frames(1);
        }
        auto shownPrompt = prompt();
        const std::string asked = shownPrompt ? shownPrompt->action : "";
        if (asked == "A_UP" && now == 16 && !missedBlocks && currentItem() == Inventory::ITEM_BOMB_NORMAL) {
            missedBlocks = true;
            return throwTheWrongWay();
        }
        if (asked == "A_UP" && now == 18 && !missedCake) {
            missedCake = true;
            return throwTheWrongWay();
        }
        if (now == 10 && stepSince < 6 * SECONDS) {
            // The fight left to the guide a while.
            play.releaseAll();
            return play.frames(1);
        }
        walk();
    }
};

}  // namespace

// Late, early and missed steps never leave the tutorial with nothing to do:
// each lesson re-arms (its prompt back, the guide moving on) and the walker
// still reaches the lighthouse.
TEST_F(CarelessWalker, LateEarlyAndMissedStepsNeverLeaveALessonWithNothingToDo) {
    newGameIntoTheTutorial();
    if (HasFatalFailure()) return;
    const Int limit = 8 * 60 * SECONDS;
    const Int startFrame = play.frameCount();
    Int reached = 0;
    while (!PlayDriver::inPlace(PLACE_LIGHTHOUSE) && play.frameCount() - startFrame < limit && !play.exited()) {
        if (PlayDriver::inPlace(PLACE_TUTORIAL)) reached = std::max(reached, step());
        if (!PlayDriver::inPlace(PLACE_TUTORIAL)) {
            play.frames(1);
            continue;
        }
        carelessStep();
    }
    play.releaseAll();
    EXPECT_TRUE(missedBlocks);
    EXPECT_TRUE(missedCake);
    EXPECT_LT(longestQuiet, STALL) << "nothing to do for " << longestQuiet / SECONDS << " s at " << stalledAt;
    ASSERT_TRUE(PlayDriver::inPlace(PLACE_LIGHTHOUSE)) << "stopped at step " << reached << " " << guideState() << "; "
                                                      << PlayDriver::where();
    EXPECT_EQ(PlayDriver::quest("TUTORIAL0"), 4);
}

}  // namespace play_tutorial_road_test
