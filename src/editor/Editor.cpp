#include "editor/Editor.h"

#include "app/Game.h"
#include "app/Main.h"
#include "graphics/BitmapFont.h"
#include "platform/DisplayObject.h"
#include "platform/KeyCodes.h"
#include "ui/Menu.h"
#include "ui/Title.h"
#include "ui/Transition.h"

bool Editor::placeBackgroundTiles = false;
bool Editor::showPerspective = false;

void Editor::draw() {
    if (!Main::HUD_CANVAS) return;
    Main::HUD_CANVAS->graphics.fillRect(0, 0, Main::STAGE_WIDTH, Main::STAGE_HEIGHT, 0x202830);
    if (Menu::placenameFont) Menu::placenameFont->draw("Level Editor", Main::STAGE_HCENTRE, Main::STAGE_VCENTRE);
    if (Menu::normalFont)
        Menu::normalFont->draw("Esc: back to the title", Main::STAGE_HCENTRE, Main::STAGE_VCENTRE + 120);
}

bool Editor::keyUp(Int keyCode) {
    if (App::keyUp(keyCode)) return true;
    if (keyCode != KeyCodes::ESCAPE) return false;
    Game::inEditor = false;
    Menu::allowCursorMovement = true;
    Transition::start(Transition::screen<Title>());
    return true;
}
