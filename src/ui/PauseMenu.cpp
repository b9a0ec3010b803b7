#include "ui/PauseMenu.h"

#include <cmath>

#include "app/Audio.h"
#include "app/Controller.h"
#include "app/Game.h"
#include "app/Main.h"
#include "app/Sounds.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/DisplayObject.h"
#include "player/Player.h"
#include "skeletal/runtime/Rig.h"
#include "ui/Button.h"
#include "ui/Menu.h"
#include "ui/MenuChoice.h"
#include "ui/Title.h"
#include "ui/Transition.h"
#include "world/GameObject.h"
#include "world/Sprites.h"
#include "worldmap/MapPlayer.h"

void PauseMenu::start() {
    Menu::addLayer();
    const std::weak_ptr<PauseMenu> self = weak_from_this();
    auto entry = [self](void (PauseMenu::*action)()) {
        return [self, action](const Button::Params&) {
            if (auto menu = self.lock()) ((*menu).*action)();
        };
    };
    const Int x = Main::STAGE_HCENTRE;
    btn1 = Menu::addButton(-1, entry(&PauseMenu::resume), {}, x, 350, 48, "Resume", 5, 10);
    btn2 = Menu::addButton(-1, entry(&PauseMenu::toggleFullScreen), {}, x, 410, 48, "Toggle Fullscreen", 5, 5);
    btn3 = Menu::addButton(-1, entry(&PauseMenu::quitToMenu), {}, x, 470, 48, "Quit to Menu", 5, 0);
    Sprites::nullSprite->x = 0;
    Sprites::nullSprite->y = 0;
    rig_logo = std::make_shared<Rig>("logo", Sprites::nullSprite, 1.0, "animation", Main::HUD_CANVAS);
    rig_logo->setBonePosition("root", {0, 0});
    rig_logo->step();
    rig_logoY = 220 - Main::STAGE_HEIGHT;
    IMAGE_FLASH_STRIP = Tilesheets::overlay ? Tilesheets::overlay->getIndex("flash_strip_black") : -1;
}

void PauseMenu::toggleFullScreen() { Main::toggleFullscreen(); }

void PauseMenu::quitToMenu() { Transition::start(Transition::screen<Title>()); }

void PauseMenu::resume() {
    close();
    Game::paused = false;
}

std::shared_ptr<Controller> PauseMenu::playerController() {
    if (Player::players.empty() || !Player::players.front()) return nullptr;
    return Player::players.front()->controller;
}

std::shared_ptr<Controller> PauseMenu::mapController() {
    if (MapPlayer::mapplayers.empty() || !MapPlayer::mapplayers.front()) return nullptr;
    return MapPlayer::mapplayers.front()->controller;
}

void PauseMenu::update() {
    if (rig_logo) {
        rig_logoY += ((-80.0 - Main::STAGE_HEIGHT) - rig_logoY) / 7;
        rig_logo->setBonePosition("root", {0, rig_logoY});
        rig_logo->step();
    }
    flashStripAlpha += (0.7 - flashStripAlpha) / 7;

    const std::vector<std::shared_ptr<Controller>> drivers = {playerController(), mapController()};
    bool confirmHeld = false;
    bool anyHeld = false;
    for (const auto& c : drivers) {
        if (!c) continue;
        confirmHeld = confirmHeld || c->A_DOWN;
        anyHeld = anyHeld || c->A_DOWN || c->D_UP || c->D_DOWN || std::abs(c->LEFT_ANALOG.y) >= STICK;
    }
    // Input still held from the game waits out the delay; once everything
    // has been let go, every press counts, from the first update on.
    if (!anyHeld) settled = true;
    const Int t = timer++;
    if (t < INPUT_DELAY && !settled) return;
    const bool confirm = MenuChoice::update({selection, controllerDelay, confirmReleased, moveHeld}, 3, drivers, confirmHeld);
    const std::vector<std::shared_ptr<Button>> entries = {btn1, btn2, btn3};
    MenuChoice::highlight(entries, selection, {1.2, 1.3, 1.2});
    if (confirm) {
        // The press belongs to the menu: the player (or a character beside
        // him, waiting for that button to talk) must not find it held when
        // the game resumes on the next frame. It counts again once it has
        // been let go and pressed anew.
        for (const auto& c : drivers) {
            if (c) c->A_DOWN = false;
        }
        // Held: the callback may close and drop this menu.
        if (auto button = entries[selection]) button->select(true);
    }
}

void PauseMenu::draw(Float, Float, Float) {
    if (Tilesheets::overlay) {
        Tilesheets::overlay->draw(IMAGE_FLASH_STRIP, Main::STAGE_HCENTRE, -3, 17, false, flashStripAlpha, 0, 20, 2);
        Tilesheets::overlay->drawTileData(Main::HUD_CANVAS);
    }
    // The logo rises into place through the entries as they drop in: it
    // goes under them, so "Resume" reads while the menu opens.
    if (rig_logo) rig_logo->draw();
    Menu::draw();
    if (Tilesheets::menu) Tilesheets::menu->drawTileData(Main::HUD_CANVAS);
}

void PauseMenu::clear() {
    Menu::closeLayer();
    if (rig_logo) rig_logo->clear(true);
    rig_logo = nullptr;
}
