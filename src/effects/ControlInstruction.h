#pragma once

#include <memory>
#include <string>

#include "world/GameObject.h"

class DisplayObject;

// The in-world button prompt that usable objects add above themselves: a
// game-pad button image while a pad is connected, otherwise a key cap with
// the glyph of the bound key (or the space, shift, arrows or activate
// image). It pops in (STATE_ON), pulses while it waits (STATE_IDLE) and pops
// out when its owner calls changeState(STATE_OFF). A prompt with a caption
// says in words over the key what the press does ("dodge").
class ControlInstruction : public GameObject {
public:
    // The caption's plate: its middle over the key's, its padding and height.
    static constexpr Float CAPTION_ABOVE = 62;
    static constexpr Float CAPTION_PAD_X = 14;
    static constexpr Float CAPTION_HEIGHT = 46;
    // The least room between the words and the stage's sides.
    static constexpr Float CAPTION_MARGIN = 12;
    // A key is never drawn over a player: it is lifted until its bottom is
    // BODY_GAP above the figure, whose drawing reaches BODY_HALF_WIDTH
    // either side of its middle and BODY_OVER_BOX above its box. Lifted, it
    // settles back LIFT_SETTLE pixels a frame once the player has moved on.
    static constexpr Float BODY_GAP = 16;
    static constexpr Float BODY_HALF_WIDTH = 40;
    static constexpr Float BODY_OVER_BOX = 10;
    static constexpr Float LIFT_SETTLE = 4;
    // A key's half size when its image is not in the pack (the blank cap's).
    static constexpr Float KEY_HALF_WIDTH = 32;
    static constexpr Float KEY_HALF_HEIGHT = 34;

    // Where the middle of a plate `size` wide (or high) goes on one axis of
    // the world layer, which is scaled by `zoom` about the stage's middle
    // `centre` (half the stage's `extent`): at `at`, but moved in so the
    // whole plate shows on the screen with CAPTION_MARGIN to spare. A plate
    // larger than the screen stands in its middle.
    static Float keptOnScreen(Float at, Float size, Float centre, Float extent, Float zoom);

    // How far a key (or a plate of words) of that half size, its middle at
    // (x, y) in the level with its depth z added to y, must go up so that
    // its bottom stays BODY_GAP above every player's figure it would cover;
    // 0 for none.
    static Float liftOverPlayers(Float x, Float y, Float halfWidth, Float halfHeight);

    // `action` names a controller input ("A_DOWN", "LEFT_SHOULDER", ...),
    // the hold action "A_UP_HOLD", "arrows", or "" for the activate prompt.
    explicit ControlInstruction(const std::string& action = "", bool animate = false);

    // The input it shows, as given.
    std::string action;
    Float targetScale = 0;
    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    // A two-frame image flipping every 30 frames instead of the pulse.
    bool animate = false;
    // Pixels the key and its words are drawn above (x, y), so that they
    // cover no player's body; updated each frame.
    Float lift = 0;
    // A key shown ahead of its moment: drawn dim (WAITING_ALPHA), with
    // `waitCaption` for its words and its frames still, until its owner
    // calls lightUp() at the moment to press.
    bool waiting = false;
    std::string waitCaption;
    static constexpr Float WAITING_ALPHA = 0.4;
    // The key glyph's index in the menu pack, -1 for none.
    Int IMAGE_CHARACTER = -1;
    // Keyboard hold prompt: the hold image left of the key.
    bool showHold = false;
    // Made for "A_UP_HOLD" (read by the tutorial).
    bool hold = false;
    // What the press does, in words on a plate over the key; empty for
    // none. An action whose meaning is always the same brings its own
    // (captionOf); an owner may set other words.
    std::string caption;

    // Ends the wait: the key turns bright with a pulse and its own words.
    void lightUp();

    void changeState(Int newState, bool option = false) override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

    // The key code bound to an action by the keyboard statics, looked up by
    // the action's lower-case name; 0 for a name that is no such static.
    static Int keyCodeOf(const std::string& action);
    // The words an action's prompt shows unless its owner says otherwise:
    // "dodge" for the dodge's "LEFT_SHOULDER", else none (the other inputs
    // mean different things in different places).
    static std::string captionOf(const std::string& action);
    // Draws `words` on a dark plate over `key`, fading in and out with its
    // pop-in and pop-out, kept on the stage, on the level's canvas.
    static void drawCaption(const ControlInstruction& key, const std::string& words);

    // What a prompt for an action shows on the device in use: a pad's
    // button image while a pad is connected, otherwise the key cap (or the
    // space, shift, arrows or activate image) with the bound key's glyph.
    struct Face {
        // Image name in the game pack.
        std::string image;
        // The key's glyph in the menu pack, -1 for none.
        Int glyph = -1;
        // The keyboard's hold tag left of the key.
        bool showHold = false;
        // Made for the hold action "A_UP_HOLD".
        bool hold = false;
    };
    static Face faceOf(const std::string& action, bool animate = false);
    // Queues a face at a screen point (its image index in the game pack
    // given), scaled, on `canvas` (the level's by default): the hold tag and
    // the image from the game pack, flushed, then the glyph from the menu
    // pack over it, flushed.
    static void drawFace(const Face& face, Int image, Float sx, Float sy, Float xScale, Float yScale, Float alpha,
                         Float rotation, bool flip, const std::shared_ptr<DisplayObject>& canvas = nullptr);

private:
    void springScales();
    // Follows the lift the players under the key call for: up at once,
    // down by LIFT_SETTLE a frame.
    void updateLift();
};
