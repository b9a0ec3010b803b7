#pragma once

// The game's numbering of game-pad buttons and axes. The platform translates
// SDL's game-controller events into these while it pumps events at the start
// of each frame.
namespace PadCodes {
constexpr int A = 0;
constexpr int B = 1;
constexpr int X = 2;
constexpr int Y = 3;
constexpr int BACK = 4;
constexpr int GUIDE = 5;
constexpr int START = 6;
constexpr int LEFT_STICK = 7;
constexpr int RIGHT_STICK = 8;
constexpr int LEFT_SHOULDER = 9;
constexpr int RIGHT_SHOULDER = 10;
constexpr int DPAD_UP = 11;
constexpr int DPAD_DOWN = 12;
constexpr int DPAD_LEFT = 13;
constexpr int DPAD_RIGHT = 14;

constexpr int LEFT_X = 0;
constexpr int LEFT_Y = 1;
constexpr int RIGHT_X = 2;
constexpr int RIGHT_Y = 3;
constexpr int TRIGGER_LEFT = 4;
constexpr int TRIGGER_RIGHT = 5;

// The game's button for an SDL controller button, or -1 for buttons the game
// has no number for (paddles, touch pad, misc).
int fromControllerButton(int sdlButton);
// The game's axis for an SDL controller axis, or -1.
int fromControllerAxis(int sdlAxis);
// A raw axis reading (-32768..32767) as the game sees it: sticks -1..1,
// triggers 0..1.
double axisValue(int gameAxis, int raw);
}  // namespace PadCodes
