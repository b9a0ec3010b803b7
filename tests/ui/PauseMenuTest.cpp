#include "ui/PauseMenu.h"

#include <gtest/gtest.h>

#include "app/Audio.h"
#include "app/Controller.h"
#include "app/Game.h"
#include "app/ShellFixture.h"
#include "app/Main.h"
#include "app/Sounds.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Graphics.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "support/CountingSound.h"
#include "ui/Button.h"
#include "ui/Menu.h"
#include "ui/Title.h"
#include "worldmap/MapPlayer.h"

namespace {

// An open pause menu over a level with one player, whose controller the
// test holds; the cursor and select sounds are counted.
class PauseMenuTest : public ShellFixture {
protected:
    std::shared_ptr<Controller> pad = std::make_shared<Controller>();
    std::shared_ptr<CountingSound> moveSound = std::make_shared<CountingSound>();
    std::shared_ptr<CountingSound> selectSound = std::make_shared<CountingSound>();
    std::shared_ptr<PauseMenu> menu;

    void SetUp() override {
        ShellFixture::SetUp();
        Audio::reset();
        Sounds::ui_mouseover = moveSound;
        Sounds::ui_select = selectSound;
        Menu::reset();
        auto player = std::make_shared<Player>("player", pad);
        Player::players = {player};
        MapPlayer::mapplayers.clear();
        Game::paused = true;
        menu = std::make_shared<PauseMenu>();
        menu->start();
    }
    void TearDown() override {
        if (menu) menu->clear();
        Player::players.clear();
        MapPlayer::mapplayers.clear();
        Game::paused = false;
        Sounds::ui_mouseover = Sounds::ui_select = nullptr;
        Menu::reset();
        ShellFixture::TearDown();
    }
    // Runs updates until the menu has had n of them in all.
    void updateTo(Int n) {
        while (menu->timer < n) menu->update();
    }
};

TEST_F(PauseMenuTest, ItOpensOnALayerOfItsOwnAndConfirmsNothingForThirtyUpdates) {
    ASSERT_TRUE(menu->btn1 && menu->btn2 && menu->btn3);
    EXPECT_EQ(Menu::numLayers, 1);
    EXPECT_EQ(menu->btn1->string, "Resume");
    EXPECT_EQ(menu->btn2->string, "Toggle Fullscreen");
    EXPECT_EQ(menu->btn3->string, "Quit to Menu");
    EXPECT_EQ(menu->btn2->y, 410);
    EXPECT_EQ(menu->btn3->effect, 5);
    EXPECT_EQ(menu->btn1->effectDelay, 10);
    EXPECT_EQ(menu->rig_logoY, 220 - 1080);

    // A held from the opening: nothing for 30 updates, then "Resume".
    pad->A_DOWN = true;
    updateTo(30);
    EXPECT_EQ(menu->state, 0);
    EXPECT_TRUE(Game::paused);
    menu->update();
    EXPECT_EQ(menu->state, Overlay::FINISHED);
    EXPECT_FALSE(Game::paused);
    EXPECT_EQ(selectSound->plays, 1);
    EXPECT_LT(menu->rig_logoY, 220 - 1080);
    EXPECT_GT(menu->flashStripAlpha, 0.6);

    // Clearing closes the layer.
    menu->clear();
    EXPECT_EQ(Menu::numLayers, 0);
    EXPECT_EQ(menu->rig_logo, nullptr);
    menu = nullptr;
}

// Held, the highlight moves at once, again half a second later, then once
// every eleven updates, as a held key repeats.
TEST_F(PauseMenuTest, AHeldStickWaitsHalfASecondThenMovesEveryElevenUpdatesAndWrapsBothWays) {
    pad->LEFT_ANALOG.y = 0.9;
    std::vector<std::pair<Int, Int>> moves;  // update number, selection
    for (Int n = 1; n <= 80; ++n) {
        const Int before = menu->selection;
        menu->update();
        if (menu->selection != before) moves.emplace_back(n, menu->selection);
    }
    EXPECT_EQ(moves, (std::vector<std::pair<Int, Int>>{{31, 1}, {61, 2}, {72, 0}}));
    EXPECT_EQ(moveSound->plays, 3);

    // Up wraps from the first entry to the last; down wins over up.
    pad->LEFT_ANALOG.y = 0;
    menu->update();
    pad->D_UP = true;
    menu->update();
    EXPECT_EQ(menu->selection, 2);
    pad->D_UP = false;
    menu->update();
    pad->D_UP = pad->D_DOWN = true;
    menu->update();
    EXPECT_EQ(menu->selection, 0);

    // The selected middle entry grows to 1.3, the outer ones to 1.2.
    pad->D_UP = pad->D_DOWN = false;
    menu->update();
    pad->D_DOWN = true;
    menu->update();
    pad->D_DOWN = false;
    for (int i = 0; i < 60; ++i) menu->update();
    EXPECT_EQ(menu->selection, 1);
    EXPECT_NEAR(menu->btn2->scaleX, 1.3, 1e-6);
    EXPECT_EQ(menu->btn2->scaleY, menu->btn2->scaleX);
    EXPECT_NEAR(menu->btn1->scaleX, 1, 1e-6);
    EXPECT_EQ(Game::paused, true);
}

TEST_F(PauseMenuTest, AConfirmNeedsNoMoveTheDelayOutAndAReleaseSinceTheLastOne) {
    updateTo(30);
    // Pressed together with a move: the move wins and nothing is confirmed.
    pad->D_DOWN = true;
    pad->A_DOWN = true;
    menu->update();
    EXPECT_EQ(menu->selection, 1);
    EXPECT_FALSE(window->fullscreen);
    // Releasing the d-pad resets the delay: A confirms at once.
    pad->D_DOWN = false;
    menu->update();
    EXPECT_TRUE(window->fullscreen);
    EXPECT_EQ(menu->state, 0);  // toggling the display keeps the menu open
    // Still held: no second toggle until A is let go.
    for (int i = 0; i < 20; ++i) menu->update();
    EXPECT_TRUE(window->fullscreen);
    pad->A_DOWN = false;
    menu->update();
    pad->A_DOWN = true;
    menu->update();
    EXPECT_FALSE(window->fullscreen);
    EXPECT_EQ(selectSound->plays, 2);

    // "Quit to Menu" starts the way to the title and leaves the menu open.
    pad->A_DOWN = false;
    menu->update();
    pad->D_DOWN = true;
    menu->update();
    pad->D_DOWN = false;
    pad->A_DOWN = true;
    menu->update();
    EXPECT_EQ(menu->selection, 2);
    EXPECT_EQ(Transition::dir, Transition::IN);
    ASSERT_TRUE(Transition::nextApp);
    EXPECT_TRUE(std::dynamic_pointer_cast<Title>(Transition::nextApp()));
    EXPECT_EQ(menu->state, 0);
    Transition::dir = Transition::NONE;
    Transition::nextApp = nullptr;
}

// Once nothing is held from the game (from its first update on), a press
// made while the menu comes in is not lost: a move held for one update moves
// the highlight, a tap of A then confirms it.
TEST_F(PauseMenuTest, APressWhileTheMenuComesInIsNotLost) {
    for (const Int at : {1, 12, 29}) {
        SCOPED_TRACE(at);
        menu->clear();
        menu = std::make_shared<PauseMenu>();
        menu->start();
        window->fullscreen = false;
        updateTo(at);
        pad->D_DOWN = true;
        menu->update();
        pad->D_DOWN = false;
        EXPECT_EQ(menu->selection, 1);
        menu->update();
        pad->A_DOWN = true;
        menu->update();
        pad->A_DOWN = false;
        EXPECT_TRUE(window->fullscreen) << "Toggle Fullscreen, confirmed";
    }
}

TEST_F(PauseMenuTest, OnTheWorldMapTheMapPlayersControllerDrivesIt) {
    Player::players.clear();
    auto walker = std::make_shared<MapPlayer>();
    walker->controller = std::make_shared<Controller>();
    MapPlayer::mapplayers = {walker};
    updateTo(30);
    walker->controller->D_DOWN = true;
    menu->update();
    EXPECT_EQ(menu->selection, 1);
    walker->controller->D_DOWN = false;
    menu->update();
    walker->controller->LEFT_ANALOG.y = -0.5;
    menu->update();
    EXPECT_EQ(menu->selection, 0);
}

// A press as short as a tap or as long as a person's quick press (under
// half a second, however many updates the machine runs meanwhile) moves
// the highlight one entry; held past that it repeats.
TEST_F(PauseMenuTest, APressShorterThanHalfASecondMovesOneEntry) {
    struct Case {
        Int held;  // updates the d-pad is down
        Int moves;
    };
    for (const Case c : {Case{1, 1}, Case{6, 1}, Case{16, 1}, Case{30, 1}, Case{31, 2}}) {
        SCOPED_TRACE(c.held);
        menu->clear();
        menu = std::make_shared<PauseMenu>();
        menu->start();
        updateTo(30);
        moveSound->plays = 0;
        pad->D_DOWN = true;
        for (Int n = 0; n < c.held; ++n) menu->update();
        pad->D_DOWN = false;
        for (Int n = 0; n < 20; ++n) menu->update();
        EXPECT_EQ(menu->selection, c.moves % 3);
        EXPECT_EQ(moveSound->plays, c.moves);
    }
    // A second press right after the first moves at once.
    pad->D_DOWN = true;
    menu->update();
    EXPECT_EQ(menu->selection, 0);
}

// "Resume" takes the confirm press for itself: the game it resumes does not
// find the button held (a player would jump, a character beside him would
// start talking), until it is let go and pressed again.
TEST_F(PauseMenuTest, TheConfirmPressIsTheMenusAndNotTheResumedGames) {
    updateTo(30);
    pad->A_DOWN = true;
    menu->update();
    EXPECT_EQ(menu->state, Overlay::FINISHED);
    EXPECT_FALSE(Game::paused);
    EXPECT_FALSE(pad->A_DOWN);

    // On the world map the map player's controller is cleared the same way.
    menu->clear();
    Player::players.clear();
    auto walker = std::make_shared<MapPlayer>();
    walker->controller = std::make_shared<Controller>();
    MapPlayer::mapplayers = {walker};
    Game::paused = true;
    menu = std::make_shared<PauseMenu>();
    menu->start();
    updateTo(30);
    walker->controller->A_DOWN = true;
    menu->update();
    EXPECT_FALSE(Game::paused);
    EXPECT_FALSE(walker->controller->A_DOWN);
}

// The menu as the shipped art draws it, with its packs built.
class PauseMenuDrawTest : public PauseMenuTest {
protected:
    void SetUp() override {
        Trace::setSink([](const std::string&) {});
        ASSERT_TRUE(Assets::init());
        Tilesheets::createTileSheets({Tilesheets::MENU, Tilesheets::OVERLAY}, nullptr, -1);
        while (Tilesheets::prerendering) Tilesheets::preRender();
        Tilesheets::releaseLoadingScreen();
        Menu::init(true);
        PauseMenuTest::SetUp();
    }
    void TearDown() override {
        PauseMenuTest::TearDown();
        Trace::setSink(nullptr);
    }
};

// The logo rises into place through the entries while they drop in: it is
// drawn under them, so no frame of the opening hides "Resume".
TEST_F(PauseMenuDrawTest, TheEntriesAreDrawnOverTheLogoThroughoutTheOpening) {
    ASSERT_TRUE(Tilesheets::menu && Tilesheets::menu->image);
    for (Int frame = 0; frame < 40; ++frame) {
        menu->update();
        Menu::update();
        Main::HUD_CANVAS->graphics.clear();
        menu->draw();
        const auto& commands = Main::HUD_CANVAS->graphics.commands();
        std::size_t firstText = commands.size(), lastLogo = 0;
        bool logo = false;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const auto& texture = commands[i].texture;
            if (texture == Tilesheets::menu->image) {
                firstText = std::min(firstText, i);
            } else if (!Tilesheets::overlay || texture != Tilesheets::overlay->image) {
                lastLogo = i;
                logo = true;
            }
        }
        SCOPED_TRACE(frame);
        ASSERT_TRUE(logo);
        ASSERT_LT(firstText, commands.size()) << "the entries are drawn";
        EXPECT_LT(lastLogo, firstText);
    }
    Main::HUD_CANVAS->graphics.clear();
}

}  // namespace
