#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Numbers.h"

class BitmapFont;
class Button;

// The layered button menu (stand-in: the menu fonts, no buttons).
class Menu {
public:
    static std::shared_ptr<BitmapFont> normalFont;
    static std::shared_ptr<BitmapFont> placenameFont;
    static std::shared_ptr<BitmapFont> controlFont;
    // Buttons of the current menu; 0 when no menu is shown.
    static Int numButtons;

    // Creates the menu fonts into the menu pack, each when it is not there
    // yet or when told to reload; once after the first pre-rendering.
    static void init(bool reload = false);
    // The buttons of the current menu.
    static std::vector<std::shared_ptr<Button>> buttons;

    // Empties the menu.
    static void reset();
    // Once per frame from the current screen.
    static void update() {}
    // Draws the buttons into the menu pack.
    static void draw() {}
    // The first button whose label is the text, or null.
    static std::shared_ptr<Button> getButton(const std::string& label);
    // The button under the pointer, or null.
    static std::shared_ptr<Button> mouseOverButton();
    // Moves the cursor to the button under the pointer.
    static void mouseMove();
};
