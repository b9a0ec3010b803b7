#pragma once

#include <memory>

class BitmapFont;

// The heads-up display (stand-in: only the fonts, whose glyphs live in the
// overlay pack and which the pack registry drops with that pack).
class HUD {
public:
    static std::shared_ptr<BitmapFont> font;
    static std::shared_ptr<BitmapFont> ammoFont;
    static std::shared_ptr<BitmapFont> comboFont;
    static std::shared_ptr<BitmapFont> rubyFont;
    static std::shared_ptr<BitmapFont> diamondFont;

    // Creates each font that is not there yet, in this order, into the
    // overlay pack.
    static void initFonts();
};
