/*
 * Steps three kinds of screen overlay one update at a time and checks the update on which each
 * changes phase: a two-answer panel, a confetti banner and a note that pauses the game. Timing is
 * expressed purely as counts of update() calls, so adding or removing one call shifts the later
 * expectations. Input is written straight into Controls::controllers before an update, and results
 * are read back from the overlay and from shared statics such as Quests, Game::paused and
 * OptionWheel::inOptionWheel. Those statics tie the overlays to the rest of the game, so the order
 * of press, update and check matters.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "app/Main.h"
#include "effects/Confetti.h"
#include "platform/DisplayObject.h"
#include "quests/DialogueTestSupport.h"
#include "quests/QuestComplete.h"
#include "quests/QuestRansomNote.h"
#include "skeletal/runtime/Rig.h"

namespace {

// Each test starts with one player and a wheel that has had no updates, so the counts in the tests
// run from zero. The two counters record how often each answer's callback has run.
class OptionWheelTest : public DialogueTest {
protected:
    int left = 0, right = 0;
    std::shared_ptr<OptionWheel> wheel;

    void SetUp() override {
        DialogueTest::SetUp();
        addPlayer(0, 0, 0);
        // The numbers are what an answer writes to the named quest: 5 for the left one, 4 for the
        // right.
        wheel = std::make_shared<OptionWheel>("Give magazines?", "YES", "NO", "QUEST_TREEVALE_OLDMAN", 5, 4,
                                              [this] { ++left; }, [this] { ++right; });
    }
    void updates(int n) {
        for (int i = 0; i < n; ++i) wheel->update();
    }
};

TEST_F(OptionWheelTest, TheWheelWaitsSlidesTypesAndOnlyThenSteers) {
    EXPECT_TRUE(OptionWheel::inOptionWheel);
    EXPECT_EQ(wheel->y, 540 - 1080);
    EXPECT_EQ(wheel->height, 260);
    // Left is held from the very first update, yet choice must stay 0 through update 40, which
    // shows that the input has no visible effect before the steering phase.
    Controls::controllers[0]->D_LEFT = true;
    updates(6);
    EXPECT_EQ(wheel->y, -540);  // six updates off screen
    EXPECT_EQ(player->state, Sprites::STATE_IN_CONVERSATION);
    updates(9);
    EXPECT_EQ(wheel->textPosition, 0);
    wheel->update();  // the 16th types
    EXPECT_EQ(wheel->textPosition, 1);
    // 16 updates have run so far; these bring the total to 40, the last one before steering.
    updates(24);
    EXPECT_EQ(wheel->choice, 0);
    wheel->update();  // the 41st steers
    EXPECT_EQ(wheel->choice, -1);
    EXPECT_EQ(wheel->leftScaleTarget, 1.2);
}

TEST_F(OptionWheelTest, TheStickMustPassTheThresholdStrictlyAndTheChoiceStays) {
    // Stops one short of steering, so the next update is the first to act on the stick. A reading
    // of exactly -0.2 leaves choice at 0, while -0.21 moves it to -1.
    updates(40);
    Controls::controllers[0]->LEFT_ANALOG.x = -0.2;
    wheel->update();
    EXPECT_EQ(wheel->choice, 0);
    Controls::controllers[0]->LEFT_ANALOG.x = -0.21;
    wheel->update();
    EXPECT_EQ(wheel->choice, -1);
    // Centring the stick does not undo a choice; only a push past the threshold the other way
    // replaces it.
    Controls::controllers[0]->LEFT_ANALOG.x = 0;
    wheel->update();
    EXPECT_EQ(wheel->choice, -1);
    EXPECT_EQ(wheel->leftScaleTarget, 1.2);
    Controls::controllers[0]->LEFT_ANALOG.x = 0.21;
    wheel->update();
    EXPECT_EQ(wheel->choice, 1);
    EXPECT_EQ(wheel->rightScaleTarget, 1.2);
}

TEST_F(OptionWheelTest, AConfirmNeedsAReleaseAndASideAndTheCallbackWaitsForThePanelToLeave) {
    holdA(true);  // held from the conversation into the wheel
    updates(41);
    wheel->update();
    EXPECT_FALSE(wheel->complete);
    holdA(false);
    // Lets the wheel see A up before the new press, since the earlier hold must not count as a
    // confirm.
    wheel->update();
    holdA(true);
    wheel->update();  // no side yet: nothing, and the press is not consumed
    EXPECT_FALSE(wheel->complete);
    EXPECT_TRUE(Controls::controllers[0]->A_DOWN);
    // A is still down from the press that was not consumed, so adding a side is enough to confirm
    // without pressing again.
    Controls::controllers[0]->D_RIGHT = true;
    wheel->update();
    EXPECT_TRUE(wheel->complete);
    EXPECT_FALSE(Controls::controllers[0]->A_DOWN);
    EXPECT_EQ(Quests::QUEST_TREEVALE_OLDMAN, 4);  // written at once
    EXPECT_EQ(right, 0);
    int frames = 0;
    // The check at the top of the loop runs before each update, so the callback has to fire in the
    // same update that sets clearMe. The bound of 200 makes a stuck panel fail rather than hang.
    while (!wheel->clearMe && frames++ < 200) {
        EXPECT_EQ(right, 0);
        wheel->update();
    }
    EXPECT_TRUE(wheel->clearMe);
    EXPECT_LT(wheel->y, -wheel->height);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(OptionWheel::inOptionWheel);
    EXPECT_EQ(player->state, Sprites::STATE_IDLE);
}

TEST_F(OptionWheelTest, AWheelWithoutItsPanelImageStillCloses) {
    Tilesheets::overlay = nullptr;
    auto bare = std::make_shared<OptionWheel>("?", "a", "b", "QUEST_HAT", 1, 2, nullptr, nullptr);
    // Left is held through all 41 updates, so the side is already chosen when A goes down on the
    // 42nd and the left value, 1, is written.
    Controls::controllers[0]->D_LEFT = true;
    for (int i = 0; i < 41; ++i) bare->update();
    holdA(true);
    bare->update();
    EXPECT_EQ(Quests::QUEST_HAT, 1);
    for (int i = 0; i < 300 && !bare->clearMe; ++i) bare->update();
    EXPECT_TRUE(bare->clearMe);
    EXPECT_EQ(player->state, Sprites::STATE_IDLE);
}

TEST_F(OptionWheelTest, ADroppedWheelLowersTheFlagAndNoPlayerMeansNoWheel) {
    // The fixture keeps its own pointer to the wheel, so the flag has to drop through clearAll()
    // itself and not through the wheel's destruction.
    Game::optionwheel = wheel;
    Game::clearAll();
    EXPECT_FALSE(OptionWheel::inOptionWheel);
    Player::players.clear();
    auto waiting = std::make_shared<OptionWheel>("?", "a", "b", "QUEST_HAT", 1, 2, nullptr, nullptr);
    Player::players.clear();
    // With no player the timer must not advance at all, so 60 updates leave it at 0.
    waiting->player = nullptr;
    for (int i = 0; i < 60; ++i) waiting->update();
    EXPECT_EQ(waiting->timer, 0);
}

// A side steered to and A pressed while the panel comes in are not lost:
// they are taken on the first update that steers.
TEST_F(OptionWheelTest, PressesWhileThePanelComesInAreTakenWhenTheAnswersShow) {
    auto& pad = *Controls::controllers[0];
    updates(20);
    // Left is down for update 21 only. The next 19 updates run with it released, so the choice on
    // the 41st can come only from a remembered press.
    pad.D_LEFT = true;
    wheel->update();
    pad.D_LEFT = false;
    updates(19);
    EXPECT_EQ(wheel->choice, 0);
    wheel->update();  // the 41st
    EXPECT_EQ(wheel->choice, -1);
    EXPECT_FALSE(wheel->complete);

    // Both, and A alone: a side and then A close the wheel on that side.
    auto both = std::make_shared<OptionWheel>("?", "YES", "NO", "QUEST_HAT", 1, 2, nullptr, nullptr);
    // Right is down on update 13 and A on update 15, both released long before steering. Update 40
    // still leaves the wheel open; the 41st applies the side and then the confirm, writing 2.
    for (int i = 0; i < 12; ++i) both->update();
    pad.D_RIGHT = true;
    both->update();
    pad.D_RIGHT = false;
    both->update();
    holdA(true);
    both->update();
    holdA(false);
    for (int i = 0; i < 25; ++i) both->update();
    EXPECT_FALSE(both->complete);
    both->update();
    EXPECT_TRUE(both->complete);
    EXPECT_EQ(Quests::QUEST_HAT, 2);
}

// Until a side is chosen the two arrows nod outward; once one is, they stand
// still and the other answer is drawn faint.
TEST_F(OptionWheelTest, ArrowsNodUntilASideIsChosenAndTheOtherAnswerFades) {
    auto arrows = [this] {
        // Both recordings are emptied first so that the indexes below refer to this one draw:
        // entry 0 is the panel, 1 and 2 the arrows.
        overlay->draws.clear();
        Main::HUD_CANVAS->graphics.clear();
        wheel->draw();
        return std::pair<Float, Float>{overlay->draws.at(1).x, overlay->draws.at(2).x};
    };
    updates(60);
    std::set<std::pair<Float, Float>> seen;
    for (int i = 0; i < 20; ++i) {
        wheel->update();
        seen.insert(arrows());
    }
    EXPECT_GT(seen.size(), 5u) << "the arrows nod";
    // The arrows mirror each other about the wheel's centre, so their x values add up to twice
    // wheel->x however far they have moved.
    for (const auto& [left, right] : seen) EXPECT_NEAR(left + right, 2 * wheel->x, 1e-6) << "both outward";

    Controls::controllers[0]->D_LEFT = true;
    updates(60);
    const auto settled = arrows();
    for (int i = 0; i < 10; ++i) {
        wheel->update();
        EXPECT_NEAR(arrows().first, settled.first, 0.5) << "a chosen side stills them";
    }
    // The answers' glyphs carry their alpha.
    OptionWheel::font->tilesheet->tileFlags |= TexturePack::TILE_ALPHA;
    arrows();
    const auto& commands = Main::HUD_CANVAS->graphics.commands();
    ASSERT_GE(commands.size(), 2u);
    // The two answers are the last commands recorded, left then right. Left is the chosen side
    // here, so it is second from the end.
    const float chosen = commands[commands.size() - 2].vertices.at(0).a;
    const float other = commands.back().vertices.at(0).a;
    EXPECT_FLOAT_EQ(chosen, 1);
    EXPECT_LT(other, 0.5 * chosen);
}

TEST_F(OptionWheelTest, ThePanelAndMirroredLeftArrowAreQueuedBeforeTheText) {
    wheel->draw();
    // The panel and two arrows, then the glyphs in the font's own pack.
    ASSERT_GE(overlay->draws.size(), 3u);
    EXPECT_EQ(overlay->draws[0].index, 3);
    // No update has run, so the arrow is still at its starting size of 0.01; the minus sign is
    // what mirrors it.
    EXPECT_EQ(overlay->draws[1].scaleX, -0.01);
    EXPECT_EQ(overlay->flushes, 1);
}

// ---- quest complete -------------------------------------------------------

using QuestCompleteTest = DialogueTest;

TEST_F(QuestCompleteTest, ConfettiFallsTheBannerHoldsAndTheOverlayEndsWhenBothAreDone) {
    Map::cameraTop = 0;
    auto banner = std::make_shared<QuestComplete>();
    int frames = 0, outFrame = -1, firstHold = -1;
    while (banner->state != Overlay::FINISHED && frames < 2000) {
        ++frames;
        // Read before the update, whereas "out" is read after it. firstHold is therefore the first
        // update that begins in "animation", and outFrame the one that leaves it.
        const bool holding = banner->rig->currentAnimation() == "animation";
        banner->update();
        if (holding && firstHold < 0) firstHold = frames;
        if (outFrame < 0 && banner->rig->currentAnimation() == "out") outFrame = frames;
        // One piece is added per update up to the 199th and none after that. The equal count at
        // 250 also shows that no piece has been removed yet.
        if (frames == 199) {
            EXPECT_EQ(banner->confetti.size(), 199u);
        }
        if (frames == 250) {
            EXPECT_EQ(banner->confetti.size(), 199u);
        }
    }
    EXPECT_EQ(outFrame - firstHold, QuestComplete::HOLD_FRAMES);  // the 151st frame in "animation"
    EXPECT_TRUE(banner->clearRig);
    // The last piece, made on update 199, is gone 366 updates later.
    EXPECT_EQ(frames, 565);
    banner->clear();
    EXPECT_EQ(banner->rig, nullptr);
}

TEST_F(QuestCompleteTest, PiecesGrowTowardFullSizeAndAreDrawnFromTheGamePack) {
    auto banner = std::make_shared<QuestComplete>();
    banner->update();
    ASSERT_EQ(banner->confetti.size(), 1u);
    const auto& piece = *banner->confetti[0];
    // A piece starts at -10 and has already fallen 3 in the update that created it.
    EXPECT_EQ(piece.y, -10 + 3);
    EXPECT_GT(piece.scale, 0.01);
    pack->draws.clear();
    banner->draw();
    ASSERT_EQ(pack->draws.size(), 1u);
    EXPECT_EQ(pack->draws[0].index, 20 + piece.image);
    EXPECT_EQ(pack->draws[0].alignment, 48);
    banner->clear();
}

// ---- ransom note ------------------------------------------------------------

using RansomNoteTest = DialogueTest;

TEST_F(RansomNoteTest, TheNotePausesUntilAPressAndFliesOffRightGivingTheBossOnce) {
    addPlayer(0, 0, 0);
    auto second = std::make_shared<Player>("player2", Controls::controllers[1]);
    Sprites::add(second, true, true, 0, 0, 0);
    auto note = std::make_shared<QuestRansomNote>();
    EXPECT_TRUE(Game::paused);
    holdA(true);  // held while entering: not seen yet
    int frames = 0;
    while (note->state == QuestRansomNote::STATE_ENTERING) {
        note->update();
        ++frames;
        EXPECT_TRUE(Controls::controllers[0]->A_DOWN);
    }
    EXPECT_EQ(frames, 21);
    EXPECT_LT(note->y, 10);
    // A is now down on both controllers. One update must clear both flags, so that neither press
    // is left over for other code to read.
    Controls::controllers[1]->A_DOWN = true;
    note->update();  // both presses are taken
    EXPECT_EQ(note->state, QuestRansomNote::STATE_LEAVING);
    EXPECT_FALSE(Controls::controllers[0]->A_DOWN);
    EXPECT_FALSE(Controls::controllers[1]->A_DOWN);
    // The step starts at -90 and grows by 10 per update, so the note swings left before it flies
    // right. After n updates x is 5n(n+1) - 100n: -440 after 11, 910 after 26 and 1080 after 27.
    const Float xs[] = {-90, -170, -240, -300, -350, -390, -420, -440, -450, -450, -440};
    for (Float expected : xs) {
        note->update();
        EXPECT_EQ(note->x, expected);
    }
    for (int i = 12; i < 27; ++i) note->update();
    EXPECT_TRUE(Game::paused);
    note->update();  // the 27th: x 1080
    EXPECT_FALSE(Game::paused);
    // The game resumes on update 27, but the note keeps moving and reaches FINISHED only on the
    // 32nd.
    for (int i = 28; i < 32; ++i) note->update();
    EXPECT_NE(note->state, Overlay::FINISHED);
    note->update();
    EXPECT_EQ(note->state, Overlay::FINISHED);
    Quests::SHOW_LOCATION_MAP = 0;
    note->clear();
    EXPECT_EQ(Quests::QUEST_TREEVALE_GIVE_BOSS, 1);
    EXPECT_EQ(Quests::GIVE_LOCATION.back(), "TREEVALE_BOSS");
    // Reset so that a second grant would show. QUEST_TREEVALE_GIVE_BOSS is already 1, so clearing
    // another note must leave the map flag at 0.
    Quests::SHOW_LOCATION_MAP = 0;
    auto again = std::make_shared<QuestRansomNote>();
    again->clear();
    EXPECT_EQ(Quests::SHOW_LOCATION_MAP, 0);
    // Constructing the second note paused the game again and it was never played through, so the
    // shared flag is lowered by hand for later tests.
    Game::paused = false;
}

}  // namespace
