#include "ui/Menu.h"

#include "graphics/BitmapFont.h"
#include "graphics/Tilesheets.h"
#include "platform/Trace.h"
#include "ui/Button.h"

std::shared_ptr<BitmapFont> Menu::normalFont;
std::shared_ptr<BitmapFont> Menu::placenameFont;
std::shared_ptr<BitmapFont> Menu::controlFont;
Int Menu::numButtons = 0;

void Menu::init(bool reload) {
    if (!Tilesheets::menu) {
        TRACE("no menu pack for the menu fonts");
        return;
    }
    if (!normalFont || reload) normalFont = std::make_shared<BitmapFont>("NormalText", Tilesheets::menu);
    if (!placenameFont || reload) placenameFont = std::make_shared<BitmapFont>("placeName", Tilesheets::menu);
    if (!controlFont || reload) controlFont = std::make_shared<BitmapFont>("control", Tilesheets::menu);
}

std::shared_ptr<Button> Menu::mouseOverButton() { return nullptr; }

void Menu::mouseMove() {}
