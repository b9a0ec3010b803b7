#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Numbers.h"
#include "ui/Button.h"

class BitmapFont;
class InputTextButton;
class TexturePack;

// The one on-screen button menu of the current screen (statics only). Every
// clickable button is in one list, organised in stacked layers: a dialog
// opens a layer whose buttons alone are drawn, hovered, clicked and reached
// by the cursor until it closes and the buttons beneath come back. Each
// button's `layer` is 0 on the top layer and negative beneath it.
//
// A screen calls reset when it starts, adds its buttons, and calls update
// from its update and draw from its draw, once per frame. The input hub
// calls mouseMove when the pointer moved and selects the button under it on
// a press. Also owns the three fonts the menus, shops, banners and prompts
// share.
class Menu {
public:
    static std::vector<std::shared_ptr<Button>> buttons;
    // The text fields among buttons.
    static std::vector<std::shared_ptr<InputTextButton>> inputTextButtons;
    static Int numButtons;
    // Layers opened by addLayer and not yet closed.
    static Int numLayers;
    // The cursor position saved by each open layer.
    static std::vector<Int> prevCursorPositions;
    // Index of the current button; -1 for none.
    static Int cursorPos;
    static Int prevCursorPos;
    // The top-layer button under the pointer after the last mouse move.
    static std::shared_ptr<Button> mouseOver;
    // True: the cursor is moved by moveCursor (keys, pad); false: by the mouse.
    static bool allowCursorMovement;
    // Size and bottom of the most recently added button, for laying out rows.
    static Int prevButtonWidth;
    static Int prevButtonHeight;
    static Int prevButtonBottom;
    // A text field is taking the keyboard; its screen sends keys to keyDown.
    static bool inputText;
    // The menu pack: button images and the glyphs of the three fonts.
    static std::shared_ptr<TexturePack> tileSheet;
    // Index of "btn_play" in the menu pack.
    static Int IMAGE_START;
    static std::shared_ptr<BitmapFont> normalFont;
    static std::shared_ptr<BitmapFont> placenameFont;
    static std::shared_ptr<BitmapFont> controlFont;

    // Takes the menu pack and creates the fonts into it, each when it is not
    // there yet or when told to reload; once after the first pre-rendering.
    static void init(bool reload = false);
    // Empties the menu: new lists, no layers, no cursor, mouse released.
    static void reset();
    // Adds a button to the top layer; in keyboard mode the first one with a
    // callback takes the cursor.
    static std::shared_ptr<Button> addButton(Int image, Button::Callback callback, Button::Params params, Int x,
                                             Int y, Int alignment, std::string string = "", Int effect = -1,
                                             Int effectDelay = 0, std::string label = "", bool continuous = false,
                                             bool backButton = false, Float alpha = 1, Float scale = 1);
    // Adds a text field to the top layer.
    static std::shared_ptr<InputTextButton> addInputTextButton(
        std::function<void(const std::string&)> callback, Int x, Int y, Int alignment, std::string initString,
        std::shared_ptr<BitmapFont> bitmapfont, Int effect = -1, Int effectDelay = 0, std::string label = "",
        bool firstTwoNotNumbers = false, bool wordLimit = false, bool showEnter = true, bool clearOnType = false);
    // The first button of any layer with that label, or null.
    static std::shared_ptr<Button> getButton(const std::string& label);
    // Takes the first button with that label out of the menu; the buttons
    // after it move up one index.
    static void removeButton(const std::string& label);
    // Opens a new empty top layer over the current buttons.
    static void addLayer();
    // Removes the top layer's buttons and brings back the layer beneath with
    // its cursor; a close that leaves no button empties the menu.
    static void closeLayer(bool unused = false);
    // Once per frame: every button of every layer, except during a screen
    // transition.
    static void update();
    // Once per frame: every button of the top layer, also during transitions.
    static void draw();
    // The pointer moved: the hovered button and, in mouse mode, the cursor.
    static void mouseMove();
    // The first top-layer button with a callback whose box holds the pointer
    // strictly inside, or null. Scale, rotation and effect offsets are
    // ignored.
    static std::shared_ptr<Button> mouseOverButton();
    // Keyboard mode: moves the cursor by +1 or -1 to the next top-layer
    // button with a callback, wrapping by index.
    static void moveCursor(Int step);
    static void cursorMoved();
    // A key press or release for every text field.
    static void keyDown(Int keyCode);
    static void keyUp(Int keyCode);

private:
    static void added(const std::shared_ptr<Button>& button, bool takesCursor);
};
