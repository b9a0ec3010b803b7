#include "ui/Menu.h"

#include "ui/Button.h"

Int Menu::numButtons = 0;

void Menu::init(bool) {}

std::shared_ptr<Button> Menu::mouseOverButton() { return nullptr; }

void Menu::mouseMove() {}
