#pragma once

#include <memory>
#include <vector>

#include "platform/Numbers.h"

class BitmapFont;
class GameObject;

// The dialogue overlay (stand-in: no dialogue ever runs; its font, whose
// glyphs live in the end-of-level pack and which the pack registry drops
// with that pack).
class Conversation {
public:
    static std::shared_ptr<BitmapFont> font;
    // True while a dialogue runs.
    static bool inConversation;
    // The objects taking part in the running dialogue; entry 1 is the second
    // speaker.
    static std::vector<std::shared_ptr<GameObject>> whoSay;
    // The camera zoom asked for during a dialogue.
    static Float zoom;

    // Advances the running dialogue.
    void update() {}
    // Draws the dialogue's text; asked every frame.
    void draw(Float /*r*/ = 1, Float /*g*/ = 1, Float /*b*/ = 1) {}
    // Closes a running dialogue.
    void end() { inConversation = false; }
};
