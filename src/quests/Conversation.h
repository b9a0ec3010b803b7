#pragma once

#include <memory>

class BitmapFont;

// The dialogue overlay (stand-in: only its font, whose glyphs live in the
// end-of-level pack and which the pack registry drops with that pack).
class Conversation {
public:
    static std::shared_ptr<BitmapFont> font;
};
