/*
 * Edits one string from key codes and hands it to a callback. keyDown does the first-key clearing,
 * passes the code to applyKey when the field is on the top layer, then enforces the length limit;
 * Enter goes on through select, which a click also uses. holdShift carries the Shift state from
 * one key event to the next. The caret is timed in draw, so it stands still while another layer
 * covers the field.
 */
#include "ui/InputTextButton.h"

#include <algorithm>
#include <utility>

#include "app/Audio.h"
#include "app/Sounds.h"
#include "graphics/BitmapFont.h"
#include "graphics/Gfx.h"
#include "platform/Trace.h"
#include "ui/Menu.h"

namespace {

constexpr Int KEY_BACKSPACE = 8;
constexpr Int KEY_ENTER = 13;
constexpr Int KEY_SHIFT = 16;
constexpr Int KEY_ESCAPE = 27;
constexpr Int KEY_SPACE = 32;
constexpr Int KEY_DELETE = 46;
constexpr Int KEY_2 = 50;
constexpr Int KEY_COMMA = 188;
constexpr Int KEY_MINUS = 189;
constexpr Int KEY_FULL_STOP = 190;
constexpr Int KEY_SLASH = 191;
constexpr Int KEY_QUOTE = 222;
// Frames between two turns of the caret.
constexpr Int CARET_BLINK = 45;

}  // namespace

InputTextButton::InputTextButton(TextCallback callback, Int x, Int y, Int alignment, std::string initString,
                                 std::shared_ptr<BitmapFont> bitmapfont, Int effect, Int effectDelay,
                                 std::string label, bool firstTwoNotNumbers, bool wordLimit, bool showEnter,
                                 bool clearOnType)
    : Button(-1, nullptr, {}, x, y, alignment),
      textCallback(std::move(callback)),
      initString(std::move(initString)),
      firstTwoNotNumbers(firstTwoNotNumbers),
      wordLimit(wordLimit),
      showEnter(showEnter),
      clearOnType(clearOnType),
      bitmapfont(std::move(bitmapfont)) {
    this->label = std::move(label);
    // The field is not in the list yet, so the current count is the slot Menu::added will give it.
    index = Menu::numButtons;
    string = this->initString;
    width = 100;
    height = this->bitmapfont ? this->bitmapfont->height : 0;
    setupEffect(effect, effectDelay);
    Menu::inputText = true;
}

void InputTextButton::select(bool sound) {
    // Cleared before the callback runs, so that a callback which creates another field leaves the
    // flag as that field's constructor set it.
    Menu::inputText = false;
    // A copy: the callback may close the layer and drop this field.
    TextCallback run = textCallback;
    if (run) run(string);
    if (sound) Audio::playSound(Sounds::ui_select);
}

void InputTextButton::update() { updateEffect(); }

void InputTextButton::keyDown(Int keyCode) {
    if (clearOnType) {
        clearOnType = false;
        string.clear();
    }
    if (layer == 0) {
        TRACE("InputTextButton.keyDown " + std::to_string(keyCode));
        applyKey(keyCode);
    }
    // Runs after the key, so the newest character is the one lost: a 13th is added and cut off
    // again. Menu::keyDown holds the field, so its members still exist here even if the callback
    // dropped it from the menu.
    if (wordLimit && string.size() > WORD_LIMIT) string.resize(WORD_LIMIT);
}

void InputTextButton::applyKey(Int keyCode) {
    const bool digit = keyCode >= '0' && keyCode <= '9';
    // Tested before the digit branch, which would otherwise add a 2.
    if (keyCode == KEY_2 && holdShift) {
        string += '@';
    } else if (digit) {
        // With the rule on, a 5 typed after "ab" is ignored, while after "abc" it gives "abc5".
        if (!firstTwoNotNumbers || string.size() > 2) string += static_cast<char>(keyCode);
    } else if (keyCode >= 'A' && keyCode <= 'Z') {
        string += static_cast<char>(keyCode - 'A' + 'a');
    } else {
        switch (keyCode) {
            case KEY_BACKSPACE:
                // pop_back on an empty string is undefined behaviour.
                if (!string.empty()) string.pop_back();
                break;
            case KEY_ENTER:
                Menu::inputText = false;
                select(false);
                break;
            case KEY_SHIFT: holdShift = true; break;
            case KEY_ESCAPE: {
                Menu::inputText = false;
                TextCallback run = textCallback;
                if (run) run(initString);
                break;
            }
            case KEY_SPACE: string += ' '; break;
            case KEY_DELETE: string.clear(); break;
            case KEY_COMMA: string += ','; break;
            case KEY_MINUS: {
                const bool hasDigit = std::any_of(string.begin(), string.end(),
                                                  [](char ch) { return ch >= '0' && ch <= '9'; });
                // Text without digits gets an underscore, so "my" becomes "my_"; an empty field
                // gets a minus, which lets a negative number be started, and "12" becomes "12-".
                string += !string.empty() && !hasDigit ? '_' : '-';
                break;
            }
            case KEY_FULL_STOP:
                if (!firstTwoNotNumbers) string += '.';
                break;
            case KEY_SLASH: string += '/'; break;
            case KEY_QUOTE: string += '\''; break;
            default: break;
        }
    }
}

void InputTextButton::keyUp(Int keyCode) {
    if (keyCode == KEY_SHIFT && layer == 0) holdShift = false;
}

void InputTextButton::draw(Int) {
    if (layer != 0) return;
    // The timer climbs from 0 to 45 over 45 draws; the 46th resets it and flips the caret.
    if (timer >= CARET_BLINK) {
        timer = 0;
        showCursor = !showCursor;
    } else {
        timer += 1;
    }
    if (!bitmapfont) return;
    lum = Menu::mouseOver.get() == this ? 0.8 : 1;
    bitmapfont->draw(string, x, y, alignment, alpha, rotation, 1, 1, lum, lum, lum);
    if (showCursor) {
        const Int w = bitmapfont->getWidth(string);
        // Placed as for a centred text whatever the field's alignment.
        bitmapfont->draw("|", x + w + Gfx::alignX(48, w), y, alignment, alpha, rotation, 1, 1, lum, lum, lum);
    }
    if (showEnter) {
        bitmapfont->draw("[ Press Enter ]", x, y + bitmapfont->height, alignment, alpha, rotation, 1, 1, lum, lum,
                         lum);
    }
}
