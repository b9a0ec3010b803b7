/*
 * Keeps the present state of one game pad in plain fields, written by the pad's button and axis
 * events. reset ties the object to a pad by adding it to the pad's listener lists as weak
 * pointers; GamePadDisconnected puts a placeholder in its slot and in the player and map walker
 * that used it, then returns it to rest. Attaching and disconnecting both need the object to be
 * owned by a shared_ptr.
 */
#include "app/Controller.h"

#include <algorithm>
#include <string>

#include "app/Controller_Keyboard.h"
#include "app/Controls.h"
#include "app/GamePad.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "worldmap/MapPlayer.h"

void Controller::rest() {
    LEFT_ANALOG = FloatPoint{};
    RIGHT_ANALOG = FloatPoint{};
    LEFT_TRIGGER = 0;
    RIGHT_TRIGGER = 0;
    START = GUIDE = MENU = false;
    A_DOWN = A_UP = A_LEFT = A_RIGHT = false;
    LEFT_SHOULDER = RIGHT_SHOULDER = false;
    D_LEFT = D_RIGHT = D_UP = D_DOWN = false;
}

// Clearing comes first so that nothing held on an earlier pad stays pressed. A null pad leaves the
// object at rest with id -1 and adds no registration; every call with a pad appends entries, so
// attach once per pad.
void Controller::reset(std::shared_ptr<GamePad> pad) {
    rest();
    gamepad = pad;
    if (!pad) {
        id = -1;
        return;
    }
    id = pad->id;
    auto self = weak_from_this();
    pad->disconnectListeners.push_back(self);
    pad->buttonUpListeners.push_back(self);
    pad->buttonDownListeners.push_back(self);
    pad->axisListeners.push_back(self);
}

// Maps a pad button to its flag, the face buttons by position: B, on the right, sets A_RIGHT. Null
// means the button is ignored, which both callers check.
bool* Controller::buttonField(Int button) {
    switch (button) {
        case GamePad::A: return &A_DOWN;
        case GamePad::B: return &A_RIGHT;
        case GamePad::X: return &A_LEFT;
        case GamePad::Y: return &A_UP;
        case GamePad::START: return &START;
        case GamePad::GUIDE: return &GUIDE;
        case GamePad::LEFT_SHOULDER: return &LEFT_SHOULDER;
        case GamePad::RIGHT_SHOULDER: return &RIGHT_SHOULDER;
        case GamePad::DPAD_UP: return &D_UP;
        case GamePad::DPAD_DOWN: return &D_DOWN;
        case GamePad::DPAD_LEFT: return &D_LEFT;
        case GamePad::DPAD_RIGHT: return &D_RIGHT;
        default: return nullptr;  // BACK, the stick clicks and unknown buttons
    }
}

void Controller::GamePadUp(Int button) {
    if (bool* field = buttonField(button)) *field = false;
}

void Controller::GamePadDown(Int button) {
    if (bool* field = buttonField(button)) *field = true;
}

void Controller::GamePadAxis(Int axis, Float value) {
    switch (axis) {
        case GamePad::LEFT_X: LEFT_ANALOG.x = value; break;
        case GamePad::LEFT_Y: LEFT_ANALOG.y = value; break;
        case GamePad::RIGHT_X: RIGHT_ANALOG.x = value; break;
        case GamePad::RIGHT_Y: RIGHT_ANALOG.y = value; break;
        case GamePad::TRIGGER_LEFT: LEFT_TRIGGER = value; break;
        case GamePad::TRIGGER_RIGHT: RIGHT_TRIGGER = value; break;
        default: break;
    }
}

void Controller::GamePadDisconnected() {
    TRACE("DISCONNECTED");
    // Keep this controller alive while it swaps itself out of its slot.
    auto self = shared_from_this();
    if (gamepad) {
        auto& listeners = gamepad->disconnectListeners;
        // Expired entries lock to null, so they do not match this and stay in the list.
        listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                       [this](const std::weak_ptr<Controller>& w) { return w.lock().get() == this; }),
                        listeners.end());
    }
    auto slot = std::find(Controls::controllers.begin(), Controls::controllers.end(), self);
    // A controller in no slot is neither replaced nor counted down, so a repeated call does not
    // lower NUM_CONTROLLERS twice.
    if (slot != Controls::controllers.end()) {
        Int k = static_cast<Int>(slot - Controls::controllers.begin());
        // An inert placeholder: never reset, so it has id -1 and hears nothing.
        auto placeholder = std::make_shared<Controller_Keyboard>();
        *slot = placeholder;
        TRACE("INDEX: " + std::to_string(k));
        for (const auto& player : Player::players) {
            if (player && player->controller == self) {
                TRACE(std::to_string(id) + " " + std::to_string(player->controller->id));
                player->controller = placeholder;
                break;
            }
        }
        for (const auto& walker : MapPlayer::mapplayers) {
            if (walker && walker->controller == self) {
                walker->controller = placeholder;
                break;
            }
        }
        // Only attached pads are counted, and this one was attached.
        --Controls::NUM_CONTROLLERS;
    }
    // Comes last because the steps above still use gamepad and id.
    reset(nullptr);
}
