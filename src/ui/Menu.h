#pragma once

#include <memory>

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
    // The button under the pointer, or null.
    static std::shared_ptr<Button> mouseOverButton();
    // Moves the cursor to the button under the pointer.
    static void mouseMove();
};
