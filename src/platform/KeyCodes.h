#pragma once

// The game's key codes. Letters are 65 to 90 by capital letter, digits 48 to
// 57, and the named keys below; the platform translates its scancodes into
// these while it pumps events at the start of each frame, so no other key
// numbering reaches game code.
namespace KeyCodes {
constexpr int BACKSPACE = 8;
constexpr int TAB = 9;
constexpr int ENTER = 13;
constexpr int SHIFT = 16;
constexpr int CONTROL = 17;
constexpr int ALT = 18;
constexpr int ESCAPE = 27;
constexpr int SPACE = 32;
constexpr int PAGE_UP = 33;
constexpr int PAGE_DOWN = 34;
constexpr int END = 35;
constexpr int HOME = 36;
constexpr int LEFT = 37;
constexpr int UP = 38;
constexpr int RIGHT = 39;
constexpr int DOWN = 40;
constexpr int INSERT = 45;
constexpr int DELETE = 46;
constexpr int NUMPAD_0 = 96;  // keypad digits are 96 to 105
constexpr int F1 = 112;        // F1 to F12 are 112 to 123
constexpr int F5 = 116;
constexpr int F10 = 121;
constexpr int F11 = 122;
constexpr int F12 = 123;
constexpr int SEMICOLON = 186;
constexpr int EQUALS = 187;
constexpr int COMMA = 188;
constexpr int MINUS = 189;
constexpr int PERIOD = 190;
constexpr int SLASH = 191;
constexpr int BACKQUOTE = 192;
constexpr int LEFT_BRACKET = 219;
constexpr int BACKSLASH = 220;
constexpr int RIGHT_BRACKET = 221;
constexpr int QUOTE = 222;

// The game's code for a platform scancode, or 0 for keys the game has no
// code for.
int fromScancode(int scancode);

// Whether some key gives this code (fromScancode): a binding to any other
// number could never be pressed.
bool isKnown(int code);
}  // namespace KeyCodes
