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
#include "skeletal/runtime/Rig.h"
#include "ui/Menu.h"
#include "ui/Transition.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {
// A title skeleton: following the placeholder object at the origin, drawn on
// the world canvas, its root at the stage's bottom-left corner, one step in.
std::shared_ptr<Rig> titleRig(const std::string& name) {
    auto rig = std::make_shared<Rig>(name, Sprites::nullSprite, 1.0, "animation");
    rig->mixAllAnimations(0.2);
    rig->setBonePosition({0, static_cast<Float>(-Main::STAGE_HEIGHT)});
    rig->step();
    return rig;
}
}  // namespace

void Title::start() {
    Audio::loopMusic(Audio::fetchMusic("mainMusic"), 1.0, 0, false);
    if (Map::place != -1) {
        // Entered from a level: the menu place's packs are built again.
        Map::place = -1;
        Tilesheets::createTileSheets(
            {Tilesheets::GAME, Tilesheets::OVERLAY},
            [this] {
                // The screen may have been replaced while the packs were built.
                if (Main::app.get() == this) prerenderingCompleted();
            },
            -1);
    } else {
        prerenderingCompleted();
    }
}

void Title::prerenderComplete() { Options::load(); }

void Title::prerenderingCompleted() {
    prerenderComplete();
    Map::cameraLeft = 0;
    Map::cameraTop = 0;
    Sprites::nullSprite->x = 0;
    Sprites::nullSprite->y = 0;
    rig_logo = titleRig("logo");
    rig_foreground = titleRig("mainMenuForeground");
    rig_player = titleRig("mainMenuPlayer");
    rig_enemies = titleRig("mainMenuEnemies");
    rig_background = titleRig("mainMenuBackground");
}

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
    if (rig_logo) {
        for (const auto& rig : {rig_logo, rig_foreground, rig_player, rig_enemies, rig_background}) rig->step();
    }
    for (const auto& controller : Controls::controllers) {
        if (controller && controller->START) {
            startGame();
            return;
        }
    }
}

void Title::clear() {
    if (rig_logo) {
        for (const auto& rig : {rig_logo, rig_foreground, rig_player, rig_enemies, rig_background}) rig->clear(true);
    }
    rig_logo = rig_foreground = rig_player = rig_enemies = rig_background = nullptr;
    App::clear();
}

void Title::draw() {
    // Back to front, on the world canvas.
    if (rig_logo) {
        for (const auto& rig : {rig_background, rig_enemies, rig_player, rig_foreground, rig_logo}) rig->draw();
    }
    if (Menu::normalFont) Menu::normalFont->draw("Press Enter to start", 960, 1000, -1, 1, 0, 1, 1, 1, 0.9, 0.6);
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
