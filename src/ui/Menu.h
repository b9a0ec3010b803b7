#pragma once

#include <memory>

class BitmapFont;

// The layered button menu (stand-in: only the menu fonts, no buttons).
class Menu {
public:
    static std::shared_ptr<BitmapFont> normalFont;
    static std::shared_ptr<BitmapFont> placenameFont;
    static std::shared_ptr<BitmapFont> controlFont;

    // Creates the menu fonts into the menu pack, each when it is not there
    // yet or when told to reload; once after the first pre-rendering.
    static void init(bool reload = false);
};
