/*
 * Takes a title screen through start, key, update, draw and clear calls and checks what they leave
 * in the static state of Menu, Tilesheets, Quests, Game and Transition. The fixture copies the
 * quest table before a test and writes it back afterwards, since new games and jumps overwrite it.
 * A press arrives through the controller in slot 0 or through keyDown, and a later update turns it
 * into a request for the next screen. A request made while a transition runs is ignored, so tests
 * that need several set Transition::dir back to NONE in between.
 */
#include "ui/Title.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Controller_Keyboard.h"
#include "app/Game.h"
#include "app/ShellFixture.h"
#include "app/Sounds.h"
#include "effects/AtmopsphericParticle.h"
#include "items/PlayerProfile.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "quests/Quests.h"
#include "ui/Button.h"
#include "ui/Menu.h"
#include "ui/Title_Heart.h"
#include "ui/Title_Sparkle.h"
#include "editor/Editor.h"
#include <filesystem>
#include "world/Utils.h"
#include "world/WorldTestSupport.h"
#include "worldmap/MapPlayer.h"
#include "platform/Bitmap.h"
#include "platform/KeyCodes.h"
#include "skeletal/data/Atlas.h"
#include "skeletal/data/AtlasPage.h"
#include "skeletal/runtime/AnimationState.h"
#include "skeletal/runtime/AnimationStateData.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Rig.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/TrackEntry.h"

namespace {

// A recording pack that also notes the extra flags of each flush.
class FlagPack : public RecordingPack {
public:
    // One entry per flush, in flush order, so an entry here belongs to the entry of the same
    // position in flushSizes.
    std::vector<Int> flushFlags;
    void drawTileData(const std::shared_ptr<DisplayObject>& target = nullptr, Int extraFlags = 0) override {
        flushFlags.push_back(extraFlags);
        RecordingPack::drawTileData(target, extraFlags);
    }
};

// The shell at start-up with a first controller, and the quest table, the
// profiles and the menu put back afterwards.
class TitleTest : public ShellFixture {
protected:
    // Slot 0 holds this same object during a test, so setting START or A_DOWN on it acts as a
    // press the title can see.
    std::shared_ptr<Controller> first = std::make_shared<Controller>();
    // The value is kept as an optional and handed back as it was read, so a name without a value
    // goes back without one.
    std::vector<std::pair<std::string, std::optional<Quests::Value>>> quests;

    void SetUp() override {
        ShellFixture::SetUp();
        // The copy must be taken before a test body runs, or the values it changed would be the
        // ones put back.
        for (const auto& name : Quests::names()) quests.emplace_back(name, Quests::getByName(name));
        Controls::controllers[0] = first;
        // A fixed seed makes the random draws repeat from run to run.
        Random::seed(77);
        // These lists are static and outlive a title, so leftovers would upset the tests that
        // count one heart and one sparkle after the first frame.
        Title_Heart::title_hearts.clear();
        Title_Sparkle::title_sparkles.clear();
        Title::atmosphericParticles.clear();
        Menu::reset();
    }
    void TearDown() override {
        for (const auto& [name, value] : quests) Quests::setByName(name, value);
        Controls::controllers[0] = nullptr;
        Title_Heart::title_hearts.clear();
        Title_Sparkle::title_sparkles.clear();
        Title::atmosphericParticles.clear();
        Menu::reset();
        // Starting a title with a start button turns cursor movement off, and the flag is static,
        // so it has to be turned on again here.
        Menu::allowCursorMovement = true;
        // Drops the recording packs a test may have installed, so that a later test does not draw
        // into them.
        Tilesheets::menu = Tilesheets::overlay = nullptr;
        Menu::tileSheet = nullptr;
        ShellFixture::TearDown();
    }
    // Makes the title the current app before starting it. Packs, saves and held buttons that
    // start() should find must therefore be set up before this call.
    std::shared_ptr<Title> startedTitle() {
        auto title = std::make_shared<Title>();
        Main::app = title;
        title->start();
        return title;
    }
};

// Escape acts on release: the key going down is not consumed and asks for no exit, the key going
// up is consumed and asks for one exit with status 0. The fixture's window notes the status, so
// the test process lives on.
TEST_F(TitleTest, EscapeEndsTheProcessWithStatusZero) {
    Title title;
    EXPECT_FALSE(title.keyDown(KeyCodes::ESCAPE));
    EXPECT_TRUE(window->exits.empty());

    EXPECT_TRUE(title.keyUp(KeyCodes::ESCAPE));
    EXPECT_EQ(window->exits, std::vector<int>{0});
}

TEST_F(TitleTest, TheCommonHotKeysStillWork) {
    Title title;
    title.keyUp(70);
    EXPECT_TRUE(window->fullscreen);
    EXPECT_TRUE(window->exits.empty());
}

// Start compares the place it comes from with the menu's own, -1. Coming from place 4 it sets the
// place to -1 and queues sheets 0 and 1 for pre-rendering, in that order.
TEST_F(TitleTest, EnteredFromAPlaceItRebuildsTheMenuPacks) {
    Map::place = 4;
    auto title = std::make_shared<Title>();
    Main::app = title;
    title->start();
    EXPECT_EQ(Map::place, -1);
    EXPECT_TRUE(Tilesheets::prerendering);
    EXPECT_EQ(Tilesheets::toPreRender, (std::vector<Int>{0, 1}));
    EXPECT_EQ(Tilesheets::prerenderPlace, -1);
}

// No place is set here, so this rests on the fixture leaving Map::place at the menu's -1.
TEST_F(TitleTest, AtTheMenuPlaceItBuildsNothing) {
    auto title = std::make_shared<Title>();
    Main::app = title;
    title->start();
    EXPECT_FALSE(Tilesheets::prerendering);
}

TEST_F(TitleTest, ItsFiveSkeletonsAnimateOnTheWorldCanvasBackToFront) {
    auto title = std::make_shared<Title>();
    Main::app = title;
    title->start();
    const std::vector<std::shared_ptr<Rig>> backToFront = {title->rig_background, title->rig_enemies,
                                                           title->rig_player, title->rig_foreground, title->rig_logo};
    std::vector<std::shared_ptr<Bitmap>> pages;
    for (const auto& rig : backToFront) {
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->currentAnimation(), "animation");
        // Root at the stage's bottom-left corner: (0, -1080) with y up.
        EXPECT_EQ(rig->root_->y, -1080);
        EXPECT_EQ(rig->stateData->animationToMixTime.at("animation:animation"), 0.2);
        // Start has already advanced the animation by two steps of 0.016, to 0.032; the single
        // update below brings it to 0.048.
        EXPECT_NEAR(rig->state->getCurrent(0)->time, 2 * 0.016, 1e-12);
        // The pages are kept here because clear() lets go of the rigs, and whether their bitmaps
        // were disposed is asked after that.
        pages.push_back(rig->atlas->pages[0]->rendererObject);
    }

    title->update();
    EXPECT_NEAR(title->rig_logo->state->getCurrent(0)->time, 3 * 0.016, 1e-12);
    title->draw();
    const auto& commands = Main::CANVAS->graphics.commands();
    ASSERT_FALSE(commands.empty());
    // Commands are stored in drawing order, so the first must use the background's page and the
    // last the logo's. The three rigs between them are not checked.
    EXPECT_EQ(commands.front().texture, pages.front());
    EXPECT_EQ(commands.back().texture, pages.back());
    // Drawn upright: the logo's panel lies in the upper half of the stage.
    EXPECT_LT(commands.back().vertices[0].y, 540);

    title->clear();
    EXPECT_EQ(title->rig_logo, nullptr);
    for (const auto& page : pages) EXPECT_TRUE(page->disposed());
}

TEST_F(TitleTest, TheStartButtonGrowsInAndWobblesWhileHeartsSparklesAndTheOverlayAreDrawn) {
    auto menu = std::make_shared<RecordingPack>();
    menu->addImage("lanternText", 7, 560, 110);
    auto overlay = std::make_shared<FlagPack>();
    overlay->addImage("Overlay", 3, 1920, 1080);
    overlay->addImage("heart0001", 10, 56, 52);
    // The packs must stand before the title starts, because start() looks up its images by name:
    // the sign gets index 7 from "lanternText" and the overlay index 3 from "Overlay".
    Tilesheets::menu = Menu::tileSheet = menu;
    Tilesheets::overlay = overlay;
    auto title = startedTitle();

    auto start = Menu::getButton("start");
    ASSERT_TRUE(start);
    EXPECT_EQ(Menu::numButtons, 1);
    EXPECT_FALSE(Menu::allowCursorMovement);
    EXPECT_EQ(start->image, 7);
    EXPECT_EQ(start->x, 960);
    // Half of the sign's height of 110 below its middle at 1005 ends at 1060, which leaves 20
    // units to the stage's edge at 1080 for the wobble.
    EXPECT_EQ(start->y, 1005);
    EXPECT_EQ(start->alignment, 48);
    EXPECT_EQ(start->effect, 0);
    EXPECT_EQ(start->effectDelay, 10);
    EXPECT_EQ(title->IMAGE_OVERLAY, 3);

    title->update();
    // The swing follows a cosine, so it begins near its widest: the first update puts the phase at
    // 0.03, whose cosine is about 0.9996, times half of DEGREES_15.
    EXPECT_DOUBLE_EQ(start->rotation, std::cos(0.03) * Utils::DEGREES_15 * 0.5);
    // The first frame adds a heart and a sparkle.
    EXPECT_EQ(Title_Heart::title_hearts.size(), 1u);
    EXPECT_EQ(Title_Sparkle::title_sparkles.size(), 1u);
    // Together with the update above this makes 16 frames.
    for (int i = 0; i < 15; ++i) title->update();
    EXPECT_GT(start->scaleX, 1.25);  // past its full size, near the overshoot's peak

    // Forgets the draws so far, so that the indices below count from this draw(). The flush lists
    // are not emptied, so their exact contents also show that the updates flushed nothing.
    overlay->draws.clear();
    title->draw();
    // Menu first, then sparkle and heart in one flush, then the overlay
    // image alone, multiplied.
    ASSERT_EQ(menu->draws.size(), 1u);
    EXPECT_EQ(menu->draws[0].index, 7);
    // One sparkle, one heart and the overlay: in 16 frames no second heart or sparkle has joined
    // the first.
    ASSERT_EQ(overlay->draws.size(), 3u);
    EXPECT_EQ(overlay->draws[1].index, 10);
    EXPECT_EQ(overlay->draws[2].index, 3);
    EXPECT_EQ(overlay->draws[2].x, 0);
    EXPECT_EQ(overlay->draws[2].alignment, 9);
    EXPECT_EQ(overlay->flushSizes, (std::vector<int>{2, 1}));
    // The flags hold for a whole flush. The overlay needs one of its own, or the hearts and
    // sparkles queued with it would be multiplied too.
    EXPECT_EQ(overlay->flushFlags, (std::vector<Int>{0, Graphics::TILE_BLEND_MULTIPLY}));

    // Clearing drops hearts and sparkles but not the ambient particles.
    for (int i = 0; i < 40; ++i) title->update();
    const auto particles = Title::atmosphericParticles.size();
    // Without this check the comparison after clear() would also pass with no particles at all.
    EXPECT_GT(particles, 0u);
    title->clear();
    EXPECT_TRUE(Title_Heart::title_hearts.empty());
    EXPECT_TRUE(Title_Sparkle::title_sparkles.empty());
    EXPECT_EQ(Title::atmosphericParticles.size(), particles);
}

// The first part times a lone heart and a lone sparkle by updating them directly; the second
// checks how the title removes those that are done.
TEST_F(TitleTest, HeartsAndSparklesFadeOnTheirOwnScheduleAndLeaveOnePerFrame) {
    struct Timing {
        Int full, fading, gone;
    };
    // Plays one particle to its end and notes the number of the update at which it first reaches
    // alpha 1, first loses alpha, and reaches state -2. A 0 means not seen yet, which is why
    // counting starts at 1; the limit of 200 ends the loop if a particle never goes.
    auto timeline = [](auto& particle) {
        Timing t{0, 0, 0};
        for (Int n = 1; n <= 200 && !t.gone; ++n) {
            const Float before = particle.alpha;
            particle.update();
            if (!t.full && particle.alpha == 1) t.full = n;
            if (!t.fading && particle.alpha < before) t.fading = n;
            if (particle.state == -2) t.gone = n;
        }
        return t;
    };
    Title_Heart heart;
    const Timing h = timeline(heart);
    EXPECT_EQ(h.full, 5);
    // A heart first shows in full at update 5, starts to fade at 121 and is gone ten updates
    // later, at 131.
    EXPECT_EQ(h.fading, 121);
    EXPECT_EQ(h.gone, 131);
    Title_Sparkle sparkle;
    const Float y = sparkle.y;
    const Timing s = timeline(sparkle);
    EXPECT_EQ(s.full, 11);
    EXPECT_EQ(s.fading, 31);
    EXPECT_EQ(s.gone, 50);
    // The sparkle rises on each of its 50 updates, while fading as well: 50 times 0.3 is 15 units
    // up.
    EXPECT_NEAR(sparkle.y, y - 0.3 * 50, 1e-9);

    // Two hearts going in the same frame leave on two frames.
    auto title = startedTitle();
    title->update();  // timer 0: one heart
    Title_Heart::title_hearts.push_back(std::make_shared<Title_Heart>());
    for (const auto& each : Title_Heart::title_hearts) each->state = -2;
    // A heart is born when the timer stands at 0. Moving it to 1 keeps the next two updates from
    // adding one, which would hide a removal in the counts.
    title->timer = 1;
    title->update();
    EXPECT_EQ(Title_Heart::title_hearts.size(), 1u);
    title->update();
    EXPECT_TRUE(Title_Heart::title_hearts.empty());
}

TEST_F(TitleTest, AStartHeldFromThePreviousScreenWaitsForItsReleaseThenStartsANewGame) {
    // The current slot is deliberately not "0": the new game has to write saves/save0.xml all the
    // same.
    Quests::CURRENT_SAVE = "7";
    Quests::DIAMONDS = 12;
    // What a game played earlier in this run opened: the new game shuts it
    // all again, the ports and the port's arena (which a reset keeps) too.
    Quests::PORTS = 0;
    Quests::LEVEL_PORT_ARENA = 0;
    Quests::LEVEL_SANDCASTLE = Quests::LEVEL_ROBOTHEAD = 1;
    PlayerProfile::xp = 40;
    PlayerProfile::targetXP = 90;
    // With no save in slot 0 the title offers the start sign rather than Continue, and a file
    // found at the end must come from the new game.
    std::filesystem::remove(Files::userRoot() + "saves/save0.xml");
    first->START = true;
    auto title = startedTitle();
    for (int i = 0; i < 5; ++i) title->update();
    EXPECT_EQ(Transition::dir, Transition::NONE);
    EXPECT_EQ(Quests::DIAMONDS, 12);

    // The update after the release is needed: the title has to see the button up before it takes a
    // press as new.
    first->START = false;
    title->update();
    first->A_DOWN = true;  // X on the keyboard
    title->update();
    EXPECT_EQ(Transition::dir, Transition::IN);
    EXPECT_EQ(Quests::DIAMONDS, 0);
    // In the quest table -1 means shut. The values set above, 0 and 1, must both fall back to it.
    for (const char* shut : {"PORTS", "LEVEL_PORT_ARENA", "LEVEL_SANDCASTLE", "LEVEL_ROBOTHEAD"})
        EXPECT_EQ(Quests::get(shut), -1) << shut;
    EXPECT_EQ(PlayerProfile::xp, 0);
    EXPECT_EQ(PlayerProfile::targetXP, 50);
    EXPECT_TRUE(Files::readUserText("saves/save0.xml"));
    EXPECT_EQ(Game::currentArea, 1);
    EXPECT_EQ(Game::currentLevelSet, 921);
    EXPECT_EQ(Game::currentLevel, 921);
    EXPECT_EQ(Map::place, -1);
    ASSERT_TRUE(Transition::nextApp);
    // nextApp is a factory: the Game is made by this call, not by the press.
    EXPECT_TRUE(std::dynamic_pointer_cast<Game>(Transition::nextApp()));
}

// Continue is offered for every save that has left the tutorial: one whose
// lessons are done, and one whose tutorial was skipped but which has been on
// (its map position comes from the lighthouse onward); never for a game still
// in the tutorial, whose New Game loses nothing.
TEST_F(TitleTest, ContinueIsOfferedForEverySaveThatHasLeftTheTutorial) {
    // A save is a run of name,value, pairs. TUTORIAL0 at 2 with the position at 0, 0 is refused
    // and at 4 accepted; with lower values one coordinate other than 0 is enough, as in the last
    // case, where X is 0 and Y is 820.5.
    const struct {
        const char* save;  // nullptr: no save file
        bool offered;
    } cases[] = {
        {nullptr, false},
        {"TUTORIAL0,2,MAP_LOCATION_X,0,MAP_LOCATION_Y,0,", false},
        {"TUTORIAL0,4,MAP_LOCATION_X,0,MAP_LOCATION_Y,0,", true},
        {"TUTORIAL0,1,MAP_LOCATION_X,5160,MAP_LOCATION_Y,2680,", true},
        {"TUTORIAL0,0,MAP_LOCATION_X,0,MAP_LOCATION_Y,820.5,", true},
    };
    for (const auto& c : cases) {
        // Removing the file first keeps one case's save from answering for the next, and gives the
        // nullptr case its missing file.
        std::filesystem::remove(Files::userRoot() + "saves/save0.xml");
        if (c.save) { ASSERT_TRUE(Files::writeUserText("saves/save0.xml", c.save)); }
        EXPECT_EQ(Title::hasSavedGame(), c.offered) << (c.save ? c.save : "no save");
    }
    std::filesystem::remove(Files::userRoot() + "saves/save0.xml");
}

// A start pressed while the strip still uncovers the title waits for the
// strip to go and then starts the game; it used to reset the save there and
// ask for a transition that the running one dropped, leaving the title up.
TEST_F(TitleTest, AStartPressedWhileTheStripUncoversTheTitleWaitsForIt) {
    // The diamonds act as a marker: a new game sets them to 0, so 12 shows that none has begun.
    Quests::DIAMONDS = 12;
    std::filesystem::remove(Files::userRoot() + "saves/save0.xml");
    auto title = startedTitle();
    Transition::dir = Transition::OUT;
    Transition::progress = 1;
    // An update with the button up comes first, so that the press below counts as new and not as
    // one held over from the previous screen.
    title->update();
    first->START = true;
    title->update();
    // The button is up again well before the strip goes, so the title must remember the press
    // itself.
    first->START = false;
    title->update();
    EXPECT_EQ(Quests::DIAMONDS, 12) << "nothing is reset under the strip";
    EXPECT_EQ(Transition::dir, Transition::OUT);
    Transition::dir = Transition::NONE;
    title->update();
    EXPECT_EQ(Transition::dir, Transition::IN);
    EXPECT_EQ(Quests::DIAMONDS, 0);
    Transition::dir = Transition::NONE;
    Transition::nextApp = nullptr;
}

TEST_F(TitleTest, AKeyTappedBetweenTwoUpdatesStartsAGameButItsRepeatsDoNot) {
    auto keyboard = std::make_shared<Controller_Keyboard>();
    auto savedKeyboard = Controls::keyboard1;
    // The keyboard has to be both keyboard1 and the controller in slot 0, so that keys given to
    // the title and the START it reads belong to one object.
    Controls::keyboard1 = keyboard;
    Controls::controllers[0] = keyboard;
    Controller_Keyboard::start = KeyCodes::ENTER;
    keyboard->START = true;  // held from the level before
    auto title = startedTitle();
    // START is already set, so this key down is a repeat of a held key and must not count as a
    // press.
    title->keyDown(KeyCodes::ENTER);  // a repeat
    title->update();
    EXPECT_EQ(Transition::dir, Transition::NONE);

    keyboard->START = false;
    // Now START is clear, so the same call is a fresh press. No update ran in between: the key
    // event alone has to carry it.
    title->keyDown(KeyCodes::ENTER);
    title->update();
    EXPECT_EQ(Transition::dir, Transition::IN);
    Controls::keyboard1 = savedKeyboard;
    Transition::dir = Transition::NONE;
    Transition::nextApp = nullptr;
}

TEST_F(TitleTest, GotoGameAndTheOperationsReachedByName) {
    Title title;
    struct Target {
        std::vector<Int> target;
        Int area, set, level;
    };
    // A target is area, then level set; missing entries count as 0. From 900 on the set is also
    // the level, below it the level is 1: {1, 900} gives level 900, {1, 899} gives level 1, and
    // {4} gives area 4, set 0, level 1.
    const std::vector<Target> targets = {
        {{1, 900}, 1, 900, 900}, {{2, 3}, 2, 3, 1}, {{1, 899}, 1, 899, 1}, {{}, 0, 0, 1}, {{4}, 4, 0, 1}};
    for (const auto& t : targets) {
        // Each round starts from the opposite of what is expected, so that a value gotoGame leaves
        // alone shows up.
        Game::inEditor = Game::TWO_PLAYERS = Game::completed = true;
        Game::gameKills = 5;
        Map::place = 3;
        Main::player1 = nullptr;
        // If the last round's IN stayed, the new request would be ignored and the check on dir
        // would pass without it.
        Transition::dir = Transition::NONE;
        title.gotoGame(t.target);
        EXPECT_EQ(Game::currentArea, t.area);
        EXPECT_EQ(Game::currentLevelSet, t.set);
        EXPECT_EQ(Game::currentLevel, t.level);
        EXPECT_FALSE(Game::inEditor || Game::TWO_PLAYERS || Game::completed);
        EXPECT_EQ(Game::gameKills, 0);
        EXPECT_EQ(Map::place, -1);
        EXPECT_TRUE(Main::player1 && Main::player2);
        EXPECT_EQ(Transition::dir, Transition::IN);
    }

    EXPECT_EQ(Title::operations().size(), 9u);
    // Starting a new game is not among the named operations, and an unknown name is answered with
    // false instead of a jump.
    EXPECT_FALSE(title.callByName("newGame"));
    EXPECT_FALSE(title.callByName("playfrompirate"));

    // A jump reads slot "0", sets its values and the map position, and
    // writes the current slot.
    Quests::CURRENT_SAVE = "0";
    Quests::resetQuests();
    // The slot changes after the reset, so that the jump's save lands in savejump.xml and slot "0"
    // keeps the values Continue reads further down.
    Quests::CURRENT_SAVE = "jump";
    Transition::dir = Transition::NONE;
    EXPECT_TRUE(title.callByName("playFromWastelands"));
    EXPECT_EQ(Quests::LEVEL_TREEVALE, 0);
    EXPECT_EQ(Quests::LEVEL_PORT, 0);
    EXPECT_EQ(Quests::PORTS, 1);
    // The places the story opens on the way there stand open.
    EXPECT_EQ(Quests::LEVEL_SANDCASTLE, 0);
    EXPECT_EQ(Quests::LEVEL_ROBOTHEAD, 0);
    EXPECT_EQ(MapPlayer::mapPosition, (FloatPoint{4120, 3640}));
    EXPECT_EQ(Game::currentLevel, 900);
    auto saved = Files::readUserText("saves/savejump.xml");
    ASSERT_TRUE(saved);
    // The commas on both sides make this match a whole entry: PORTS with 12, or a longer name
    // ending in PORTS, would not pass.
    EXPECT_NE(saved->find(",PORTS,1,"), std::string::npos);

    Transition::dir = Transition::NONE;
    EXPECT_TRUE(title.callByName("playFromMoonAllLevels"));
    EXPECT_EQ(Quests::LEVEL_505, 0);
    EXPECT_EQ(Quests::LEVEL_CRABLANTIS_STONEY_HEAD, 1);
    EXPECT_EQ(Quests::QUEST_PIRATE, 1);
    EXPECT_EQ(Game::currentLevel, 935);

    // Continuing only reads slot "0": the jump values are gone again.
    Transition::dir = Transition::NONE;
    EXPECT_TRUE(title.callByName("continueGame"));
    EXPECT_EQ(Quests::LEVEL_505, -1);
    // The level is 900 again, so the 935 of the last jump has been replaced too.
    EXPECT_EQ(Game::currentLevel, 900);
    Transition::dir = Transition::NONE;
    Transition::nextApp = nullptr;
}

TEST_F(TitleTest, F5OpensTheEditorAndItsExitComesBack) {
    Title title;
    EXPECT_TRUE(title.keyUp(116));
    ASSERT_TRUE(Transition::nextApp);
    auto editor = Transition::nextApp();
    EXPECT_TRUE(std::dynamic_pointer_cast<Editor>(editor));
    // The editor's own request below would be ignored while the one from F5 still counts as
    // running.
    Transition::dir = Transition::NONE;
    // Both flags are set to the opposite of what leaving the editor has to restore.
    Menu::allowCursorMovement = false;
    Game::inEditor = true;
    Editor::exit();
    EXPECT_FALSE(Game::inEditor);
    EXPECT_TRUE(Menu::allowCursorMovement);
    EXPECT_TRUE(std::dynamic_pointer_cast<Title>(Transition::nextApp()));
    EXPECT_TRUE(window->exits.empty());
    Transition::dir = Transition::NONE;
    Transition::nextApp = nullptr;
}

}  // namespace
