/*
 * Turns SDL scancodes into the game's key codes and tells whether a code can come from some key.
 * Runs of neighbouring scancodes are converted by arithmetic and the rest by a table search, so
 * several keys may share one code, as both Shift keys do. The validity test keeps no list of its
 * own: it runs the translation over the whole scancode range once and remembers the results, so a
 * newly mapped key is known to it without another edit.
 */
#include "platform/KeyCodes.h"

#include <SDL_scancode.h>

#include <array>

namespace KeyCodes {
namespace {
struct Mapping {
    SDL_Scancode scancode;
    int code;
};

// Named keys; letters, digits, function keys and keypad digits are ranges
// handled in fromScancode.
constexpr Mapping NAMED[] = {
    {SDL_SCANCODE_BACKSPACE, BACKSPACE},
    {SDL_SCANCODE_TAB, TAB},
    {SDL_SCANCODE_RETURN, ENTER},
    {SDL_SCANCODE_RETURN2, ENTER},
    {SDL_SCANCODE_KP_ENTER, ENTER},
    {SDL_SCANCODE_LSHIFT, SHIFT},
    {SDL_SCANCODE_RSHIFT, SHIFT},
    {SDL_SCANCODE_LCTRL, CONTROL},
    {SDL_SCANCODE_RCTRL, CONTROL},
    {SDL_SCANCODE_LALT, ALT},
    {SDL_SCANCODE_RALT, ALT},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, ESCAPE},
    {SDL_SCANCODE_SPACE, SPACE},
    {SDL_SCANCODE_PAGEUP, PAGE_UP},
    {SDL_SCANCODE_PAGEDOWN, PAGE_DOWN},
    {SDL_SCANCODE_END, END},
    {SDL_SCANCODE_HOME, HOME},
    {SDL_SCANCODE_LEFT, LEFT},
    {SDL_SCANCODE_UP, UP},
    {SDL_SCANCODE_RIGHT, RIGHT},
    {SDL_SCANCODE_DOWN, DOWN},
    {SDL_SCANCODE_INSERT, INSERT},
    {SDL_SCANCODE_DELETE, DELETE},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DECIMAL, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_SEMICOLON, SEMICOLON},
    {SDL_SCANCODE_EQUALS, EQUALS},
    {SDL_SCANCODE_KP_EQUALS, EQUALS},
    {SDL_SCANCODE_COMMA, COMMA},
    {SDL_SCANCODE_KP_COMMA, COMMA},
    {SDL_SCANCODE_MINUS, MINUS},
    {SDL_SCANCODE_PERIOD, PERIOD},
    {SDL_SCANCODE_SLASH, SLASH},
    {SDL_SCANCODE_GRAVE, BACKQUOTE},
    {SDL_SCANCODE_LEFTBRACKET, LEFT_BRACKET},
    {SDL_SCANCODE_BACKSLASH, BACKSLASH},
    {SDL_SCANCODE_NONUSHASH, BACKSLASH},
    {SDL_SCANCODE_NONUSBACKSLASH, BACKSLASH},
    {SDL_SCANCODE_RIGHTBRACKET, RIGHT_BRACKET},
    {SDL_SCANCODE_APOSTROPHE, QUOTE},
};
}  // namespace

int fromScancode(int scancode) {
    // A scancode names a key's position, not the letter printed on it, so the result does not
    // follow the user's keyboard layout.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    // Scancodes run 1 to 9, then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return F1 + (scancode - SDL_SCANCODE_F1);
    // SDL numbers F13 onward apart from F1 to F12, hence a second range. F13 gives 112 + 12 + 0 =
    // 124 and F15 gives 126.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F15) return F1 + 12 + (scancode - SDL_SCANCODE_F13);
    // On the keypad too, SDL puts 0 after 9, so 0 has its own test. Keypad 5 gives 96 + 1 + 4 =
    // 101.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) return NUMPAD_0 + 1 + (scancode - SDL_SCANCODE_KP_1);
    if (scancode == SDL_SCANCODE_KP_0) return NUMPAD_0;
    for (const Mapping& m : NAMED) {
        if (m.scancode == scancode) return m.code;
    }
    return 0;
}

bool isKnown(int code) {
    // Every code fromScancode gives is below 256.
    static const std::array<bool, 256> known = [] {
        // Runs once, on the first call; later calls only read the table.
        std::array<bool, 256> table{};
        for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
            const int c = fromScancode(scancode);
            // 0 means no code, so it must not mark an entry.
            if (c > 0 && c < static_cast<int>(table.size())) table[static_cast<std::size_t>(c)] = true;
        }
        return table;
    }();
    // The range is tested before the cast, since a negative code would become a huge index.
    return code > 0 && code < static_cast<int>(known.size()) && known[static_cast<std::size_t>(code)];
}
}  // namespace KeyCodes
