#include "ui/Menu.h"

#include "graphics/BitmapFont.h"
#include "graphics/Tilesheets.h"
#include "platform/Trace.h"
#include "ui/Button.h"

std::shared_ptr<BitmapFont> Menu::normalFont;
std::shared_ptr<BitmapFont> Menu::placenameFont;
std::shared_ptr<BitmapFont> Menu::controlFont;
Int Menu::numButtons = 0;
std::vector<std::shared_ptr<Button>> Menu::buttons;

void Menu::reset() {
    buttons.clear();
    numButtons = 0;
}

std::shared_ptr<Button> Menu::getButton(const std::string& label) {
    for (const auto& button : buttons) {
        if (button && button->label == label) return button;
    }
    return nullptr;
}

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
