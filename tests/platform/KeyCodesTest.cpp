/*
 * Checks how SDL's scancodes, controller buttons and controller axes become the numbers the game
 * uses. The key tests compare fromScancode with a table and then make sure that letters and digits
 * stay distinct. The pad test does the same for PadCodes and also checks how raw axis readings are
 * scaled. Input without a code gives 0 for a key but -1 for a button or an axis.
 */
#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include "platform/KeyCodes.h"
#include "platform/PadCodes.h"

// Different keys may share a code, as both shift keys give 16 and both enter keys 13. The last two
// rows lie just outside SDL's range, one at each end.
TEST(KeyCodesTest, ScancodesBecomeTheGamesCodes) {
    struct Case {
        int scancode;
        int code;
    } cases[] = {
        {SDL_SCANCODE_A, 65},        {SDL_SCANCODE_Z, 90},          {SDL_SCANCODE_0, 48},
        {SDL_SCANCODE_1, 49},        {SDL_SCANCODE_9, 57},          {SDL_SCANCODE_SPACE, 32},
        {SDL_SCANCODE_RETURN, 13},   {SDL_SCANCODE_KP_ENTER, 13},   {SDL_SCANCODE_ESCAPE, 27},
        {SDL_SCANCODE_LSHIFT, 16},   {SDL_SCANCODE_RSHIFT, 16},     {SDL_SCANCODE_LCTRL, 17},
        {SDL_SCANCODE_RALT, 18},     {SDL_SCANCODE_LEFT, 37},       {SDL_SCANCODE_UP, 38},
        {SDL_SCANCODE_RIGHT, 39},    {SDL_SCANCODE_DOWN, 40},       {SDL_SCANCODE_F1, 112},
        {SDL_SCANCODE_F11, 122},     {SDL_SCANCODE_F12, 123},       {SDL_SCANCODE_BACKSPACE, 8},
        {SDL_SCANCODE_TAB, 9},       {SDL_SCANCODE_KP_0, 96},       {SDL_SCANCODE_KP_9, 105},
        {SDL_SCANCODE_SEMICOLON, 186}, {SDL_SCANCODE_EQUALS, 187},  {SDL_SCANCODE_COMMA, 188},
        {SDL_SCANCODE_MINUS, 189},   {SDL_SCANCODE_PERIOD, 190},    {SDL_SCANCODE_SLASH, 191},
        {SDL_SCANCODE_GRAVE, 192},   {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_BACKSLASH, 220},
        {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_APOSTROPHE, 222}, {SDL_SCANCODE_DELETE, 46},
        {SDL_SCANCODE_HOME, 36},     {SDL_SCANCODE_PAGEDOWN, 34},
        // Keys the game has no code for, and values that are no scancode.
        {SDL_SCANCODE_UNKNOWN, 0},   {SDL_SCANCODE_LGUI, 0},        {SDL_SCANCODE_AUDIOMUTE, 0},
        {-1, 0},                     {SDL_NUM_SCANCODES, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyCodes::fromScancode(c.scancode), c.code) << "scancode " << c.scancode;
}

TEST(KeyCodesTest, NoTwoLettersOrDigitsShareACode) {
    // SDL's own key code for 'z' (122) is the game's F11: the letter must not
    // come out as it.
    EXPECT_EQ(KeyCodes::fromScancode(SDL_SCANCODE_Z), 'Z');
    // SDL numbers A to Z, 1 to 9 and then 0 without a gap, so this range is exactly those 36 keys.
    // Starting t at s + 1 compares each pair once, 630 in all.
    for (int s = SDL_SCANCODE_A; s <= SDL_SCANCODE_0; ++s) {
        for (int t = s + 1; t <= SDL_SCANCODE_0; ++t) EXPECT_NE(KeyCodes::fromScancode(s), KeyCodes::fromScancode(t));
    }
}

TEST(PadCodesTest, ButtonsAxesAndValuesUseTheGamesNumbering) {
    EXPECT_EQ(PadCodes::fromControllerButton(SDL_CONTROLLER_BUTTON_A), PadCodes::A);
    EXPECT_EQ(PadCodes::fromControllerButton(SDL_CONTROLLER_BUTTON_START), 6);
    EXPECT_EQ(PadCodes::fromControllerButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), 9);
    EXPECT_EQ(PadCodes::fromControllerButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), 14);
    EXPECT_EQ(PadCodes::fromControllerButton(SDL_CONTROLLER_BUTTON_MISC1), -1);
    EXPECT_EQ(PadCodes::fromControllerButton(SDL_CONTROLLER_BUTTON_INVALID), -1);
    EXPECT_EQ(PadCodes::fromControllerAxis(SDL_CONTROLLER_AXIS_RIGHTY), PadCodes::RIGHT_Y);
    EXPECT_EQ(PadCodes::fromControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 5);
    EXPECT_EQ(PadCodes::fromControllerAxis(SDL_CONTROLLER_AXIS_MAX), -1);

    // Raw readings run from -32768 to 32767 and both ends must come out as exactly 1 in size;
    // dividing by 32767 alone would take -32768 slightly below -1. A negative trigger reading
    // gives 0.
    EXPECT_DOUBLE_EQ(PadCodes::axisValue(PadCodes::LEFT_X, 32767), 1.0);
    EXPECT_DOUBLE_EQ(PadCodes::axisValue(PadCodes::LEFT_X, -32768), -1.0);
    EXPECT_DOUBLE_EQ(PadCodes::axisValue(PadCodes::LEFT_Y, 0), 0.0);
    EXPECT_DOUBLE_EQ(PadCodes::axisValue(PadCodes::TRIGGER_LEFT, 32767), 1.0);
    EXPECT_DOUBLE_EQ(PadCodes::axisValue(PadCodes::TRIGGER_RIGHT, -5), 0.0);
}
