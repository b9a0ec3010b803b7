/*
 * Keeps the buttons of all layers in one flat list and runs input, cursor and drawing over it. New
 * buttons go to the end through added; addLayer and closeLayer shift the buttons' layer numbers
 * and save or restore the cursor, rather than moving buttons between lists. cursorPos and each
 * button's index are positions in that list, so removing from the middle means renumbering. A
 * callback can change the list during a walk, so numButtons is brought back in step with it before
 * each change returns.
 */
#include "ui/Menu.h"

#include <utility>

#include "app/Audio.h"
#include "app/Controls.h"
#include "app/Sounds.h"
#include "graphics/BitmapFont.h"
#include "graphics/Gfx.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Trace.h"
#include "ui/InputTextButton.h"
#include "ui/Transition.h"
#include "world/Utils.h"

std::vector<std::shared_ptr<Button>> Menu::buttons;
std::vector<std::shared_ptr<InputTextButton>> Menu::inputTextButtons;
Int Menu::numButtons = 0;
Int Menu::numLayers = 0;
std::vector<Int> Menu::prevCursorPositions;
Int Menu::cursorPos = 0;
Int Menu::prevCursorPos = 0;
std::shared_ptr<Button> Menu::mouseOver;
bool Menu::allowCursorMovement = true;
Int Menu::prevButtonWidth = 0;
Int Menu::prevButtonHeight = 0;
Int Menu::prevButtonBottom = 0;
bool Menu::inputText = false;
std::shared_ptr<TexturePack> Menu::tileSheet;
Int Menu::IMAGE_START = 0;
std::shared_ptr<BitmapFont> Menu::normalFont;
std::shared_ptr<BitmapFont> Menu::placenameFont;
std::shared_ptr<BitmapFont> Menu::controlFont;

void Menu::init(bool reload) {
    tileSheet = Tilesheets::menu;
    if (!tileSheet) {
        TRACE("no menu pack for the menu fonts");
        return;
    }
    IMAGE_START = tileSheet->getIndex("btn_play");
    // A reload makes new objects; a text field created before it keeps the old font alive through
    // its own pointer.
    if (!normalFont || reload) normalFont = std::make_shared<BitmapFont>("NormalText", tileSheet);
    if (!placenameFont || reload) placenameFont = std::make_shared<BitmapFont>("placeName", tileSheet);
    if (!controlFont || reload) controlFont = std::make_shared<BitmapFont>("control", tileSheet);
}

void Menu::reset() {
    buttons = {};
    inputTextButtons = {};
    prevCursorPositions = {};
    mouseOver = nullptr;
    numButtons = 0;
    numLayers = 0;
    // In keyboard mode, -1 is what lets the next button with a callback take the cursor in added;
    // with the initial 0 none would.
    cursorPos = -1;
    Controls::leftMouseDown = false;
    prevButtonHeight = 0;
    prevButtonWidth = 0;
}

void Menu::added(const std::shared_ptr<Button>& button, bool takesCursor) {
    buttons.push_back(button);
    if (allowCursorMovement && cursorPos == -1 && takesCursor) cursorPos = button->index;
    prevButtonWidth = button->width;
    prevButtonHeight = button->height;
    prevButtonBottom = button->y + button->height;
    // Raised last, because a text field takes its index from the old count while it is being
    // constructed.
    numButtons = static_cast<Int>(buttons.size());
}

std::shared_ptr<Button> Menu::addButton(Int image, Button::Callback callback, Button::Params params, Int x, Int y,
                                        Int alignment, std::string string, Int effect, Int effectDelay,
                                        std::string label, bool continuous, bool backButton, Float alpha,
                                        Float scale) {
    auto button = std::make_shared<Button>(image, std::move(callback), std::move(params), x, y, alignment,
                                           std::move(string), effect, effectDelay, std::move(label), continuous,
                                           backButton, alpha, scale);
    added(button, button->hasCallback());
    return button;
}

std::shared_ptr<InputTextButton> Menu::addInputTextButton(std::function<void(const std::string&)> callback, Int x,
                                                          Int y, Int alignment, std::string initString,
                                                          std::shared_ptr<BitmapFont> bitmapfont, Int effect,
                                                          Int effectDelay, std::string label,
                                                          bool firstTwoNotNumbers, bool wordLimit, bool showEnter,
                                                          bool clearOnType) {
    auto field = std::make_shared<InputTextButton>(std::move(callback), x, y, alignment, std::move(initString),
                                                   std::move(bitmapfont), effect, effectDelay, std::move(label),
                                                   firstTwoNotNumbers, wordLimit, showEnter, clearOnType);
    // A field takes a free cursor even when its callback is empty, unlike a plain button.
    added(field, true);
    inputTextButtons.push_back(field);
    return field;
}

std::shared_ptr<Button> Menu::getButton(const std::string& label) {
    for (Int i = 0; i < numButtons && i < static_cast<Int>(buttons.size()); ++i) {
        if (buttons[i]->label == label) return buttons[i];
    }
    return nullptr;
}

void Menu::removeButton(const std::string& label) {
    auto button = getButton(label);
    if (!button) return;
    const Int at = button->index;
    std::erase(buttons, button);
    // Compares addresses, so nothing is removed here when the button is not a text field.
    std::erase(inputTextButtons, button);
    // Closes the gap in the numbering, and the cursor follows its button: with 2 removed, a cursor
    // on 4 becomes 3 and one on 2 becomes -1.
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->index = static_cast<Int>(i);
    if (cursorPos == at) cursorPos = -1;
    else if (cursorPos > at) --cursorPos;
    if (mouseOver == button) mouseOver = nullptr;
    numButtons = static_cast<Int>(buttons.size());
}

void Menu::addLayer() {
    // Each layer sinks by one, 0 to -1 and -1 to -2, which leaves 0 free for the buttons of the
    // new layer.
    for (Int i = 0; i < numButtons; ++i) buttons[i]->layer -= 1;
    // The slot is numbered by the depth before the increase: the first layer opened saves to slot
    // 0, which closeLayer reads back once it has lowered numLayers to 0.
    if (static_cast<Int>(prevCursorPositions.size()) <= numLayers) prevCursorPositions.resize(numLayers + 1, 0);
    prevCursorPositions[numLayers] = cursorPos;
    cursorPos = -1;
    numLayers += 1;
}

void Menu::closeLayer(bool) {
    Controls::leftMouseDown = false;
    // The base layer cannot be closed; a call with no layer open only releases the mouse.
    if (numLayers < 1) return;
    TRACE("LENGTH    " + std::to_string(static_cast<Int>(inputTextButtons.size()) - 1));
    for (std::size_t i = inputTextButtons.size(); i-- > 0;) {
        if (inputTextButtons[i]->layer == 0) inputTextButtons.erase(inputTextButtons.begin() + i);
    }
    // The top layer's buttons were appended after those beneath, so taking them out leaves the
    // lower buttons at their old indices. Walking backwards keeps the positions still to be
    // visited in place.
    for (std::size_t i = buttons.size(); i-- > 0;) {
        if (buttons[i]->layer == 0) buttons.erase(buttons.begin() + i);
        else buttons[i]->layer += 1;
    }
    if (!buttons.empty()) {
        numLayers -= 1;
        cursorPos = numLayers < static_cast<Int>(prevCursorPositions.size()) ? prevCursorPositions[numLayers] : 0;
        if (!prevCursorPositions.empty()) prevCursorPositions.pop_back();
    } else {
        // Nothing lies beneath, so the layer count, the hover and the cursor are cleared too.
        reset();
    }
    numButtons = static_cast<Int>(buttons.size());
}

// The loops below hold the button they call and read the list again on each
// turn: a callback may reset the menu or close a layer under them.
void Menu::update() {
    if (Transition::dir != Transition::NONE) return;
    for (Int i = 0; i < numButtons && i < static_cast<Int>(buttons.size()); ++i) {
        auto button = buttons[i];
        button->update();
    }
}

void Menu::draw() {
    for (Int i = 0; i < numButtons && i < static_cast<Int>(buttons.size()); ++i) {
        auto button = buttons[i];
        button->draw(i);
    }
}

void Menu::mouseMove() {
    if (numButtons <= 0) return;
    prevCursorPos = cursorPos;
    mouseOver = mouseOverButton();
    // When the pointer leaves a button the cursor stays on it, so in mouse mode coming back to the
    // same button plays no sound.
    if (!mouseOver || allowCursorMovement) return;
    cursorPos = mouseOver->index;
    if (cursorPos != -1 && cursorPos != prevCursorPos) cursorMoved();
}

std::shared_ptr<Button> Menu::mouseOverButton() {
    for (Int i = 0; i < numButtons && i < static_cast<Int>(buttons.size()); ++i) {
        const auto& button = buttons[i];
        // Passes over covered buttons and those without a callback; where boxes overlap, the one
        // earlier in the list wins.
        if (button->layer != 0 || !button->hasCallback()) continue;
        const Int left = button->x + Gfx::alignX(button->alignment, button->width);
        const Int top = button->y + Gfx::alignY(button->alignment, button->height);
        if (Utils::mouseIsOverRegion(left, top, button->width, button->height)) return button;
    }
    return nullptr;
}

void Menu::moveCursor(Int step) {
    TRACE("moveCursor(" + std::to_string(step) + ")");
    TRACE("  num_buttons = " + std::to_string(numButtons));
    if (allowCursorMovement && numButtons >= 2 && cursorPos != -1) {
        const Int start = cursorPos;
        prevCursorPos = start;
        // Steps until it meets a usable button; a full circle ends on start, which counts as no
        // move and plays no sound. With 4 buttons, +1 from 3 gives 4, which wraps to 0.
        do {
            cursorPos += step;
            if (cursorPos < 0) cursorPos = numButtons - 1;
            else if (cursorPos >= numButtons) cursorPos = 0;
            const auto& button = buttons[cursorPos];
            if (button->hasCallback() && button->layer == 0) break;
        } while (cursorPos != start);
        if (cursorPos != start) cursorMoved();
    }
    TRACE("END OF moveCursor(" + std::to_string(step) + ")");
}

void Menu::cursorMoved() { Audio::playSound(Sounds::ui_mouseover); }

void Menu::keyDown(Int keyCode) {
    // Covered fields get the key too; each checks its own layer.
    for (std::size_t i = 0; i < inputTextButtons.size(); ++i) {
        auto field = inputTextButtons[i];
        field->keyDown(keyCode);
    }
}

void Menu::keyUp(Int keyCode) {
    for (std::size_t i = 0; i < inputTextButtons.size(); ++i) {
        auto field = inputTextButtons[i];
        field->keyUp(keyCode);
    }
}
