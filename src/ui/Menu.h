#pragma once

// The layered button menu (stand-in: no fonts, no buttons).
class Menu {
public:
    // Creates the menu fonts; once after the first pre-rendering, or again
    // with reload.
    static void init(bool reload = false);
};
