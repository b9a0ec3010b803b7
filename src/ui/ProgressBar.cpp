#include "ui/ProgressBar.h"

#include <string>

#include "graphics/BitmapFont.h"
#include "ui/Menu.h"

ProgressBar::ProgressBar(Int level) : level(level) {}

void ProgressBar::update() {
    if (--timer <= 0) state = FINISHED;
}

void ProgressBar::draw(Float, Float, Float) {
    if (Menu::normalFont) Menu::normalFont->draw("Level " + std::to_string(level), 960, 120);
}
