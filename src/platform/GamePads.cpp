/*
 * Looks each pad up in SDL by instance id on every call and keeps no state of its own.
 */
#include "platform/GamePads.h"

#include <SDL.h>

namespace GamePads {

std::string name(int instanceId) {
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(instanceId);
    const char* n = pad ? SDL_GameControllerName(pad) : nullptr;
    // A std::string must not be built from null.
    return n ? n : "";
}

std::string guid(int instanceId) {
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(instanceId);
    if (!stick) return "";
    // 32 digits and the terminating zero.
    char text[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(stick), text, sizeof text);
    return text;
}

}  // namespace GamePads
