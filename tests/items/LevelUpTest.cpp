/*
 * Steps the level-up screen frame by frame and checks its timeline, its input, its drawing and
 * what a choice costs and changes. A LevelUp pauses the game while it is up, opens its input at
 * INPUT_FRAME, and reports its state in end: 0 while waiting, 1 once a row is chosen, 2 when it is
 * finished. Rows are numbered 0 for health, 1 for sword and 2 for rock, with -1 for none. Tests
 * set the buttons of the first controller and then call update, so the number of updates is the
 * clock. Calling clear on a screen lifts the pause again.
 */
#include <cmath>

#include "../player/PlayerTestSupport.h"
#include "app/Audio.h"
#include "app/Sounds.h"
#include "items/LevelUp.h"
#include "platform/DisplayObject.h"
#include "support/CountingSound.h"

namespace {

// A player at its level-up, the generated "endOfLevel" skeleton and a
// recording level-up pack.
class LevelUpTest : public PlayerTest {
protected:
    // Kept clear of the other indices in the pack (1 to 7, and the bars from 20 and 30), so a draw
    // with this index can only be an arrow.
    static constexpr Int ARROW = 40;
    std::shared_ptr<RecordingPack> levelupPack = std::make_shared<RecordingPack>();
    std::shared_ptr<CountingSound> denied = std::make_shared<CountingSound>();
    std::shared_ptr<Player> p;
    std::shared_ptr<DisplayObject> savedHud;

    void SetUp() override {
        PlayerTest::SetUp();
        const char* names[] = {"levelUpText", "levelUpWoodBackground", "levelUpBarHolder", "health", "sword",
                               "rock",        "levelUpSelectedItem"};
        Int index = 1;
        // Indices run from 1 in the order of the names.
        for (const char* name : names) levelupPack->addImage(name, index++, 40, 40);
        levelupPack->addImage("levelUpBar0001", 20, 20, 30);
        levelupPack->addImage("levelUpBigBar0001", 30, 20, 40);
        levelupPack->addImage("levelUpArrow", ARROW, 50, 40);
        Tilesheets::levelup = levelupPack;
        Sounds::ui_denied = denied;
        savedHud = Main::HUD_CANVAS;
        Main::HUD_CANVAS = std::make_shared<DisplayObject>();
        p = standing(400);
        Game::paused = false;
    }
    void TearDown() override {
        // The screen is cleared while the pack and the canvas it draws with are still in place.
        if (Game::levelup) Game::levelup->clear();
        Game::levelup = nullptr;
        Tilesheets::levelup = nullptr;
        Sounds::ui_denied = nullptr;
        Game::paused = false;
        // Later tests (the shell's) find the canvas the program made.
        Main::HUD_CANVAS = savedHud;
        PlayerTest::TearDown();
    }

    static Controller& pad() { return *Controls::controllers[0]; }

    static void run(LevelUp& screen, int frames) {
        for (int i = 0; i < frames; ++i) screen.update();
    }

    // A screen run up to the frame in which input opens.
    std::shared_ptr<LevelUp> openForInput() {
        auto screen = std::make_shared<LevelUp>(p);
        // After this many updates the screen takes choices; one update fewer and it does not.
        run(*screen, LevelUp::INPUT_FRAME);
        return screen;
    }

    // One frame with the buttons as given (the others up).
    static void press(LevelUp& screen, bool up, bool down, bool choose) {
        // A press counts when a button goes from up to down between updates. Pressing the same
        // button twice therefore needs a frame with it up in between, for which the tests call
        // press with three times false.
        pad().D_UP = up;
        pad().D_DOWN = down;
        pad().A_DOWN = choose;
        screen.update();
        pad().D_UP = pad().D_DOWN = pad().A_DOWN = false;
    }
};

TEST_F(LevelUpTest, TheTimeline) {
    LevelUp screen(p);
    EXPECT_TRUE(Game::paused);
    run(screen, 5);
    EXPECT_DOUBLE_EQ(screen.bgoy, -150) << "the panel drops from frame 6";
    screen.update();
    EXPECT_DOUBLE_EQ(screen.bgoy, -149);
    // Six updates have run, so these 49 end at frame 55, the last one without a rig.
    run(screen, 49);
    EXPECT_FALSE(screen.rig);
    screen.update();
    ASSERT_TRUE(screen.rig) << "made on frame 56";
    EXPECT_FALSE(screen.rigVisible);
    EXPECT_EQ(screen.rig->getSlotAttachment("hat"), "hat0001");
    EXPECT_EQ(screen.rig->getSlotAttachment("weapon"), "null");
    EXPECT_EQ(screen.rig->getSlotAttachment("rockUpgrades"), "null");
    screen.update();
    EXPECT_TRUE(screen.rigVisible);
    // Zeroed by hand so that the 1 found three frames later must have been set by the screen.
    Audio::MusicTargetVol = 0;
    run(screen, 3);
    EXPECT_EQ(Audio::MusicTargetVol, 1) << "frame 60";
    // Element k of the health row moves from frame 61 + 5k.
    EXPECT_DOUBLE_EQ(screen.heartScale[0].scale, 0.001);
    screen.update();
    EXPECT_GT(screen.heartScale[0].scale, 0.001);
    EXPECT_DOUBLE_EQ(screen.heartScale[1].scale, 0.001);
    // Reaches frame 66, which is 61 + 5 * 1, when the second element starts to grow. The 25 frames
    // after that reach frame 91.
    run(screen, 5);
    EXPECT_GT(screen.heartScale[1].scale, 0.001);
    EXPECT_DOUBLE_EQ(screen.swordScale[0].scale, 0.001);
    run(screen, 25);
    EXPECT_GT(screen.swordScale[0].scale, 0.001) << "the sword row from frame 91";
}

TEST_F(LevelUpTest, InputEdgesAndWraps) {
    auto screen = std::make_shared<LevelUp>(p);
    pad().A_DOWN = true;
    pad().D_DOWN = true;
    // Five frames beyond the opening show that a held button is ignored for good and not just on
    // the first open frame.
    run(*screen, LevelUp::INPUT_FRAME + 5);
    EXPECT_EQ(screen->currentSelection, -1) << "held from before: released once first";
    EXPECT_EQ(screen->end, 0);
    pad().A_DOWN = pad().D_DOWN = false;
    screen->update();

    struct Step {
        bool up, down;
        Int expected;
    };
    // The selection starts at -1, from which up wraps to 2. Both together from 2 go up to 1 and
    // down again to 2, leaving it unchanged. The entries with both buttons up are the releases
    // that make the next press count.
    const Step steps[] = {{true, false, 2},  {false, false, 2}, {false, true, 0}, {false, false, 0},
                          {true, false, 2},  {false, false, 2}, {true, true, 2},  {false, false, 2},
                          {false, true, 0},  {false, false, 0}, {false, true, 1}, {false, false, 1},
                          {false, true, 2}};
    for (const Step& s : steps) {
        press(*screen, s.up, s.down, false);
        EXPECT_EQ(screen->currentSelection, s.expected);
    }
    // The choose button held since before the screen opened chooses nothing,
    // even once a row is selected under it: it must be let go first.
    const Int life = p->playerProfile->level_life;
    auto held = std::make_shared<LevelUp>(p);
    pad().A_DOWN = true;
    run(*held, LevelUp::INPUT_FRAME);
    pad().D_DOWN = true;
    // Moving the selection is a fresh press and works, although the choose button is still held.
    held->update();
    pad().D_DOWN = false;
    EXPECT_EQ(held->currentSelection, 0);
    run(*held, 5);
    EXPECT_EQ(held->end, 0);
    EXPECT_EQ(p->playerProfile->level_life, life);
    pad().A_DOWN = false;
    // This frame sees the choose button up, so the press after it counts as new.
    held->update();
    press(*held, false, false, true);
    EXPECT_EQ(held->end, 1);
    EXPECT_EQ(p->playerProfile->level_life, life + 1);
    held->clear();

    // From no selection, down selects health and up and down together
    // apply up first.
    auto second = openForInput();
    press(*second, false, false, false);
    // Up goes from -1 to 2 and down wraps on to 0. In the opposite order the result would be 2.
    press(*second, true, true, false);
    EXPECT_EQ(second->currentSelection, 0);
    second->clear();
}

// Presses made while the screen comes in are not lost: a move selects its
// row at once, a choice is taken as input opens.
TEST_F(LevelUpTest, PressesWhileTheScreenComesInAreNotLost) {
    const Int life = p->playerProfile->level_life;
    auto screen = std::make_shared<LevelUp>(p);
    run(*screen, 100);
    press(*screen, false, true, false);
    EXPECT_EQ(screen->currentSelection, 0);
    run(*screen, 10);
    press(*screen, false, false, true);
    // 100 + 1 + 10 + 1 updates have run, which makes 112; these bring the count to INPUT_FRAME -
    // 1, the last frame before the stored choice may be taken.
    run(*screen, LevelUp::INPUT_FRAME - 113);
    EXPECT_EQ(screen->end, 0) << "nothing is taken before input opens";
    screen->update();
    EXPECT_EQ(screen->end, 1);
    EXPECT_EQ(p->playerProfile->level_life, life + 1);
    screen->clear();
}

// From the frame input opens until a row is chosen, an arrow beside the row
// each first direction picks asks for a row (down the health row at the top,
// up the rock row at the bottom): the jump button alone raises nothing.
TEST_F(LevelUpTest, ArrowsAskForARowUntilOneIsChosen) {
    auto screen = std::make_shared<LevelUp>(p);
    // Clears the recorded draws, draws one frame and returns its arrows in drawing order, the
    // upper one first.
    auto arrows = [&] {
        levelupPack->draws.clear();
        screen->draw();
        std::vector<RecordingPack::Draw> found;
        for (const auto& d : levelupPack->draws)
            if (d.index == ARROW) found.push_back(d);
        return found;
    };
    run(*screen, LevelUp::INPUT_FRAME - 1);
    EXPECT_TRUE(arrows().empty());
    screen->update();
    const auto shown = arrows();
    ASSERT_EQ(shown.size(), 2u);
    // Brings the screen's y from world to canvas coordinates by taking off the camera's top, as
    // the draws are recorded on the canvas.
    const Float middle = screen->y - Map::cameraTop - 80;
    EXPECT_LT(shown[0].y, middle - 100) << "beside the health row";
    EXPECT_NEAR(shown[0].rotation, M_PI, 0.01) << "the upper one points down: down picks health";
    EXPECT_GT(shown[1].y, middle + 100) << "beside the rock row";
    EXPECT_NEAR(shown[1].rotation, 0, 0.01) << "the lower one points up: up picks rock";
    // With no row selected the choose button has nothing to choose, so the arrows stay.
    press(*screen, false, false, true);
    EXPECT_EQ(arrows().size(), 2u) << "still none chosen";
    press(*screen, false, true, false);
    EXPECT_TRUE(arrows().empty());
    EXPECT_EQ(screen->currentSelection, 0) << "down from no row is the health row the arrow pointing down stands beside";
    screen->clear();
}

TEST_F(LevelUpTest, TheNextBarPulsesAndThePreviewShowsTheNextLevel) {
    struct Case {
        Int row;
        Int level;
        Float pulse;
        const char* slot;
        const char* attachment;
        const char* animation;
    };
    // The preview's number is level + 2: level 2 shows "hat0004". The next bar is number level +
    // 1, and when that leaves 3 on division by 5 it is a big bar, which pulses to 1.1 instead of
    // 1.2. At level 13 there is no next bar, so the pulse of 0 in the last case is not read.
    const Case cases[] = {{0, 2, 1.1, "hat", "hat0004", "heatlhSelected"},
                          {1, 3, 1.2, "weapon", "weapon0005", "swordSelected"},
                          {2, 0, 1.2, "rockUpgrades", "rockUpgrades0002", "rockSelected"},
                          {0, 7, 1.1, "hat", "hat0009", "heatlhSelected"},
                          {2, 13, 0, "rockUpgrades", "rockUpgrades0015", "rockSelected"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attachment);
        auto& profile = *p->playerProfile;
        // The other two stats are put back to 0, as the profile is shared by all the cases and
        // would keep the level of the case before.
        profile.level_life = c.row == 0 ? c.level : 0;
        profile.level_strength = c.row == 1 ? c.level : 0;
        profile.level_rock = c.row == 2 ? c.level : 0;
        auto screen = openForInput();
        press(*screen, false, false, false);
        // Down steps from none to health, then on.
        for (Int i = 0; i <= c.row; ++i) {
            press(*screen, false, true, false);
            press(*screen, false, false, false);
        }
        ASSERT_EQ(screen->currentSelection, c.row);
        // Long enough for the eased scales to settle and for the preview to change.
        run(*screen, 120);
        EXPECT_EQ(screen->rig->getSlotAttachment(c.slot), c.attachment);
        EXPECT_EQ(screen->rig->currentAnimation(), c.animation);
        const auto& row = screen->rowScales(c.row);
        if (c.level < 13) {
            // Bars start at element 3, after the icon and two other elements. At level 2 the next
            // bar is element 5, and element 4 before it is at rest.
            EXPECT_NEAR(row[static_cast<size_t>(c.level + 3)].scale, c.pulse, 0.01);
            EXPECT_NEAR(row[static_cast<size_t>(c.level + 2)].scale, 1.0, 0.01);
        }
        EXPECT_NEAR(row[0].scale, 1.2, 0.01) << "the selected row's icon";
        // The pulsing bar is drawn apart, bright or filled by the flash.
        levelupPack->draws.clear();
        screen->draw();
        if (c.level < 13) {
            const Float flashLine[] = {-253, -100, 55};
            // The big bar pictures start at index 30 and the small ones at 20. Level 2 gives (2 +
            // 1) % 5 == 3 and so 30; level 3 gives 4 and so 20.
            const Int base = (c.level + 1) % 5 == 3 ? 30 : 20;
            int flashes = 0;
            for (const auto& d : levelupPack->draws) {
                // Bars lie 33 apart, so the one to come at level 2 is looked for at x 960 + 42 +
                // 66 - 3 = 1065, on the line of its own row. Index and place must both match,
                // which leaves out the filled bars beside it.
                if (d.x == 960 + 42 + 33 * c.level - 3 && d.y == 540 + flashLine[c.row] &&
                    (d.index == base + 1 || d.index == base + 2))
                    ++flashes;
            }
            EXPECT_EQ(flashes, 1);
        }
        screen->clear();
    }
}

TEST_F(LevelUpTest, AChoiceHoldsSixtyFramesThenFliesOffAndClosesAt121) {
    auto screen = openForInput();
    press(*screen, false, false, false);
    press(*screen, false, true, false);
    press(*screen, false, false, true);
    ASSERT_EQ(screen->end, 1);
    EXPECT_EQ(p->playerProfile->level_life, 1);
    // The player wears number level + 1, so the first level gives 2; the preview shows one number
    // more because it looks a level ahead.
    EXPECT_EQ(p->rig->getSlotAttachment("playerHat"), "Hat0002");
    EXPECT_EQ(screen->rig->currentAnimation(), "levelUpChosen");
    const Float y = screen->y;
    run(*screen, 60);
    EXPECT_DOUBLE_EQ(screen->y, y) << "still for 60 frames";
    screen->update();
    EXPECT_DOUBLE_EQ(screen->y, y + 17);
    // 60 + 1 + 59 makes 120 updates since the choice, one short of the end.
    run(*screen, 59);
    EXPECT_EQ(screen->end, 1);
    screen->update();
    EXPECT_EQ(screen->end, 2) << "t + 121";
    screen->clear();
    EXPECT_FALSE(Game::paused);
}

TEST_F(LevelUpTest, TheCostGrowsByAFifthAndStopsAtTheCap) {
    PlayerProfile::targetXP = 50;
    PlayerProfile::xp = 1000;
    Int total = 1000;
    // The target keeps its fraction and only the amount taken is cut to a whole number: 50, 60,
    // 72, 86.4, 103.68, 124.416. Cutting the target as well would make the last cost 123, from 103
    // * 1.2 = 123.6.
    for (Int cost : {50, 60, 72, 86, 103, 124}) {
        LevelUp screen(p);
        // Called directly, since paying is what matters here and the frames up to the input need
        // not be run.
        screen.upgradeSelected();
        screen.clear();
        total -= cost;
        EXPECT_EQ(PlayerProfile::xp, total) << cost;
    }

    // 13, 13, 12 choosing the rock: the cap is reached, nothing is taken.
    auto& profile = *p->playerProfile;
    profile.level_life = profile.level_strength = 13;
    profile.level_rock = 12;
    const Float target = PlayerProfile::targetXP;
    auto screen = openForInput();
    press(*screen, false, false, false);
    // Up from no selection wraps to row 2, the rock, the one stat with room left.
    press(*screen, true, false, false);
    press(*screen, false, false, true);
    EXPECT_EQ(profile.level_rock, 13);
    EXPECT_EQ(p->rock->rig->getSlotAttachment("rockBodyUpgrade0002"), "rockBodyUpgrade0014");
    screen->clear();
    // The choice that fills the last stat raises the level but takes no XP and leaves the target
    // as it was.
    EXPECT_EQ(PlayerProfile::xp, total);
    EXPECT_DOUBLE_EQ(PlayerProfile::targetXP, target);

    // All at 13: closed on the first update, free.
    LevelUp maxed(p);
    // No update has been run: end already reads 2 after construction.
    EXPECT_EQ(maxed.end, 2);
    maxed.clear();
    EXPECT_EQ(PlayerProfile::xp, total);
}

TEST_F(LevelUpTest, AStatAtThirteenIsRefused) {
    p->playerProfile->level_life = 13;
    auto screen = openForInput();
    press(*screen, false, false, false);
    press(*screen, false, true, false);
    press(*screen, false, false, true);
    EXPECT_EQ(screen->end, 0);
    // The refusal shows in the sound alone: end stays 0 and the screen goes on waiting for another
    // choice.
    EXPECT_EQ(denied->plays, 1);
    EXPECT_EQ(p->playerProfile->level_life, 13);
    screen->clear();
}

TEST_F(LevelUpTest, LeavingTheLevelBeforeAChoiceCostsNothing) {
    PlayerProfile::xp = 55;
    // Stored in Game::levelup because clearAll closes the screen it finds there.
    Game::levelup = std::make_shared<LevelUp>(p);
    run(*Game::levelup, 100);
    Game::clearAll();
    EXPECT_FALSE(Game::levelup);
    // Showing the screen takes nothing, even with the XP above the target of 50; the cost falls
    // due with the upgrade.
    EXPECT_EQ(PlayerProfile::xp, 55);
    EXPECT_DOUBLE_EQ(PlayerProfile::targetXP, 50);
    EXPECT_FALSE(Game::paused);
}

}  // namespace
