#pragma once

#include <memory>

#include "platform/Numbers.h"

class Button;

// The layered button menu (stand-in: no buttons).
class Menu {
public:
    // Buttons of the current menu; 0 when no menu is shown.
    static Int numButtons;
    // The button under the pointer, or null.
    static std::shared_ptr<Button> mouseOverButton();
    // Moves the cursor to the button under the pointer.
    static void mouseMove();
};
