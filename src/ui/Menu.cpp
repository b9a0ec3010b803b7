#include "ui/Menu.h"

void Menu::init(bool) {}
