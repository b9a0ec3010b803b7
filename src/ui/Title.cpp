#include "ui/Title.h"

#include "app/AppWindow.h"
#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Audio.h"
#include "app/Main.h"
#include "app/Options.h"
#include "graphics/BitmapFont.h"
#include "graphics/Tilesheets.h"
#include "platform/DisplayObject.h"
#include "platform/KeyCodes.h"
#include "ui/Menu.h"
#include "ui/Transition.h"
#include "world/Map.h"

void Title::start() {
    Audio::loopMusic(Audio::fetchMusic("mainMusic"), 1.0, 0, false);
    if (Map::place != -1) {
        // Entered from a level: the menu place's packs are built again.
        Map::place = -1;
        Tilesheets::createTileSheets({Tilesheets::GAME, Tilesheets::OVERLAY}, &Title::prerenderComplete, -1);
    } else {
        prerenderComplete();
    }
}

void Title::prerenderComplete() { Options::load(); }

void Title::startGame() {
    Game::currentArea = 1;
    Game::currentLevelSet = 1;
    Game::currentLevel = 1;
    Game::inEditor = false;
    Game::TWO_PLAYERS = false;
    Game::gameKills = 0;
    Game::gameDeaths = 0;
    Game::gameTimer = 0;
    Transition::start(Transition::screen<Game>());
}

void Title::update() {
    for (const auto& controller : Controls::controllers) {
        if (controller && controller->START) {
            startGame();
            return;
        }
    }
}

void Title::draw() {
    Graphics& g = Main::HUD_CANVAS->graphics;
    // Sky, ground and a framed banner across the middle.
    g.fillRect(0, 0, 1920, 1080, 0x1B2A4A);
    g.fillRect(0, 820, 1920, 260, 0x2F5D3A);
    g.fillRect(360, 240, 1200, 360, 0xE8B04A);
    g.fillRect(390, 270, 1140, 300, 0x7A2E1F);
    // Three lanterns on the banner.
    for (int i = 0; i < 3; ++i) {
        double x = 560 + i * 340;
        g.fillRect(x, 340, 120, 160, 0xFFD86B);
        g.fillRect(x + 30, 310, 60, 30, 0x3A2A1A);
    }
    // The name and the start prompt in the menu fonts.
    if (Menu::placenameFont) Menu::placenameFont->draw("The Lantern Rovers", 960, 650);
    if (Menu::normalFont) Menu::normalFont->draw("Press Enter to start", 960, 730, -1, 1, 0, 1, 1, 1, 0.9, 0.6);
}

bool Title::keyUp(Int keyCode) {
    App::keyUp(keyCode);
    if (keyCode == KeyCodes::ESCAPE) {
        AppWindow::get().exit(0);
        return true;
    }
    if (keyCode == KeyCodes::ENTER) {
        startGame();
        return true;
    }
    return false;
}
