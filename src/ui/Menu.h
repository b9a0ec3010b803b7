#pragma once

#include <memory>

#include "platform/Numbers.h"

class Button;

// The layered button menu (stand-in: no fonts, no buttons).
class Menu {
public:
    // Buttons of the current menu; 0 when no menu is shown.
    static Int numButtons;

    // Creates the menu fonts; once after the first pre-rendering, or again
    // with reload.
    static void init(bool reload = false);
    // The button under the pointer, or null.
    static std::shared_ptr<Button> mouseOverButton();
    // Moves the cursor to the button under the pointer.
    static void mouseMove();
};
