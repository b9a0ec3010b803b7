/*
 * Translates SDL controller buttons and axes into the game's numbers and scales raw axis readings.
 * The two translations are explicit switches, so the game's numbering does not depend on SDL's
 * values.
 */
#include "platform/PadCodes.h"

#include <SDL_gamecontroller.h>

#include <algorithm>

namespace PadCodes {
int fromControllerButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return A;
        case SDL_CONTROLLER_BUTTON_B: return B;
        case SDL_CONTROLLER_BUTTON_X: return X;
        case SDL_CONTROLLER_BUTTON_Y: return Y;
        case SDL_CONTROLLER_BUTTON_BACK: return BACK;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GUIDE;
        case SDL_CONTROLLER_BUTTON_START: return START;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return LEFT_STICK;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return RIGHT_STICK;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return LEFT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return RIGHT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return DPAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return DPAD_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return DPAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return DPAD_RIGHT;
        // The failure value is -1 because 0 is a real button number; callers must test for a
        // negative result.
        default: return -1;
    }
}

int fromControllerAxis(int sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return LEFT_X;
        case SDL_CONTROLLER_AXIS_LEFTY: return LEFT_Y;
        case SDL_CONTROLLER_AXIS_RIGHTX: return RIGHT_X;
        case SDL_CONTROLLER_AXIS_RIGHTY: return RIGHT_Y;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return TRIGGER_LEFT;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return TRIGGER_RIGHT;
        default: return -1;
    }
}

// gameAxis is the game's number, so the SDL axis has to go through fromControllerAxis first.
double axisValue(int gameAxis, int raw) {
    double value = raw / 32767.0;
    if (gameAxis == TRIGGER_LEFT || gameAxis == TRIGGER_RIGHT) return std::clamp(value, 0.0, 1.0);
    // The raw range is uneven: -32768 / 32767 falls just below -1 and is brought back to -1, while
    // 32767 gives exactly 1.
    return std::clamp(value, -1.0, 1.0);
}
}  // namespace PadCodes
