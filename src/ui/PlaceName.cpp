#include "ui/PlaceName.h"

#include "graphics/BitmapFont.h"
#include "ui/Menu.h"

PlaceName::PlaceName(std::string name) : name(std::move(name)) {}

void PlaceName::update() {
    if (--timer <= 0) state = FINISHED;
}

void PlaceName::draw(Float, Float, Float) {
    if (Menu::placenameFont) Menu::placenameFont->draw(name, 960, 200);
}
