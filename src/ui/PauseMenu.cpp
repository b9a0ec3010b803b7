#include "ui/PauseMenu.h"

#include "app/Main.h"
#include "graphics/BitmapFont.h"
#include "platform/DisplayObject.h"
#include "ui/Menu.h"

void PauseMenu::draw(Float, Float, Float) {
    if (!Main::HUD_CANVAS) return;
    Main::HUD_CANVAS->graphics.fillRect(0, 0, Main::STAGE_WIDTH, Main::STAGE_HEIGHT, 0x000000, 0.5);
    if (Menu::placenameFont) Menu::placenameFont->draw("Paused", 960, 540);
}
