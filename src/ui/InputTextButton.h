#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/Button.h"

class BitmapFont;

// A one-line text field of the layered menu (the editor asks for names and
// values with it). Shows the text in its font with a blinking caret and an
// optional "[ Press Enter ]" hint; takes the key presses that Menu::keyDown
// forwards and edits the text with a small fixed key map (letters always in
// lower case); Enter or a click hands the text to the callback, Escape hands
// back the starting text. Creating one sets Menu::inputText; submitting or
// cancelling clears it.
class InputTextButton : public Button {
public:
    using TextCallback = std::function<void(const std::string&)>;

    // Text longer than this is cut when wordLimit is set.
    static constexpr std::size_t WORD_LIMIT = 12;

    InputTextButton(TextCallback callback, Int x, Int y, Int alignment, std::string initString,
                    std::shared_ptr<BitmapFont> bitmapfont, Int effect = -1, Int effectDelay = 0,
                    std::string label = "", bool firstTwoNotNumbers = false, bool wordLimit = false,
                    bool showEnter = true, bool clearOnType = false);

    TextCallback textCallback;
    std::string initString;
    // Digits only once the text has three characters; never a full stop.
    bool firstTwoNotNumbers = false;
    bool wordLimit = false;
    bool showEnter = true;
    // The first key press empties the text before it is applied.
    bool clearOnType = false;
    std::shared_ptr<BitmapFont> bitmapfont;
    Int timer = 0;
    bool showCursor = true;
    bool holdShift = false;

    bool hasCallback() const override { return static_cast<bool>(textCallback); }
    // Submits the text; with `sound` (a click) plays the select sound.
    void select(bool sound) override;
    // The entrance effect only; no held repeat.
    void update() override;
    // The text, the caret and the hint, on the top layer only.
    void draw(Int index) override;
    // One key press (game key codes), from Menu::keyDown.
    virtual void keyDown(Int keyCode);
    // One key release, from Menu::keyUp.
    virtual void keyUp(Int keyCode);

private:
    void applyKey(Int keyCode);
};
