#include "ui/Menu.h"

#include "ui/Button.h"

Int Menu::numButtons = 0;

std::shared_ptr<Button> Menu::mouseOverButton() { return nullptr; }

void Menu::mouseMove() {}
