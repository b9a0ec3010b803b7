#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/Numbers.h"

class Controller;
class Controller_Keyboard;
class GamePad;

// The process-wide input hub (statics only): the key bindings of fifteen
// controls and their held flags, the mouse in stage coordinates, and the
// four controller slots through which every player reads its input. Every
// key event goes to the current screen first; only then is it translated
// into control presses and releases.
//
// Controls is the game's platform listener: the platform hands it every
// event between frames, before the frame's step runs; `update` runs once per
// frame from the frame driver, before the audio update and the screen.
class Controls {
public:
    // Control ids. DODGE is listed tenth but is 14.
    static constexpr Int DOWN = 0;
    static constexpr Int UP = 1;
    static constexpr Int RIGHT = 2;
    static constexpr Int LEFT = 3;
    static constexpr Int USE = 4;
    static constexpr Int JUMP = 5;
    static constexpr Int ATTACK = 6;
    static constexpr Int THROW = 7;
    static constexpr Int BOMB = 8;
    static constexpr Int DODGE = 14;
    static constexpr Int PAUSE = 9;
    static constexpr Int W = 10;
    static constexpr Int A = 11;
    static constexpr Int S = 12;
    static constexpr Int D = 13;

    // The key code of each control id, in id order.
    static const std::vector<Int> DEFAULT_KEYS;
    static const Int NUM_CONTROLS;
    static constexpr Int NUM_SLOTS = 4;

    static std::vector<Int> keys;
    // Held flag per control id; grown on demand (see isDown).
    static std::vector<bool> down;
    static bool leftMouseDown;
    // Frames the left button has been held.
    static Int mouseDownTimer;
    static Float prevMouseX;
    static Float prevMouseY;
    static std::shared_ptr<Controller_Keyboard> keyboard1;
    static std::shared_ptr<Controller_Keyboard> keyboard2;
    // The pointer in 1920 by 1080 stage coordinates.
    static Float mouseX;
    static Float mouseY;
    // The pointer in window pixels, as the platform last reported it.
    static Float pointerX;
    static Float pointerY;
    // The number of attached game pads (a pad that found no free slot is
    // not counted).
    static Int NUM_CONTROLLERS;
    // Slot index = player index.
    static std::array<std::shared_ptr<Controller>, NUM_SLOTS> controllers;
    // The pads the platform has reported, by instance id.
    static std::map<Int, std::shared_ptr<GamePad>> pads;

    // Once, at start-up, before the first frame.
    static void init();
    static void setupDefaults();
    static void setupDefaultKeys();
    static void setupDefaultController();
    // Clears every held flag.
    static void release();
    // Once per frame: the mouse timer and position.
    static void update();
    // The pointer's stage position from its window position; when it moved,
    // the menu hears of it. Run by update and before a button event is
    // handled, so a press is taken where the pointer is, also when it moved
    // in the same frame.
    static void trackPointer();

    // Key events with the game's key codes.
    static void keyDown(Int keyCode);
    static void keyUp(Int keyCode);
    // Left mouse button; the press goes to the menu button under the
    // pointer.
    static void mouseDown();
    static void mouseUp();

    // A pad was attached: it takes the first free slot and is handed to the
    // first player (and world-map walker) waiting for one.
    static void GamePadConnected(const std::shared_ptr<GamePad>& pad);
    // Platform pad events by instance id.
    static void padAdded(Int id);
    static void padRemoved(Int id);
    static void padButton(Int id, Int button, bool isDown);
    static void padAxis(Int id, Int axis, Float value);

    // Keyboard controllers that listen to the keys after the hub.
    static void addKeyListener(const std::shared_ptr<Controller_Keyboard>& listener);
    // Stage-wide listeners of the right button's release; a function added
    // again is not added a second time. They are never removed.
    static void addRightMouseUpListener(void (*listener)());
    static std::vector<void (*)()> rightMouseUpListeners;
    // The right button was released: every listener, in the order added.
    static void rightMouseUp();

    // The held flag of a control id; false past the end of `down`.
    static bool isDown(Int control);
    // How many of DOWN, UP, RIGHT and LEFT are held (0 to 4).
    static Int numDirectionsBeingHeld();
    // The direction of the held direction controls in radians; LEFT alone
    // is 2 pi, and 0 means no direction is held.
    static Float getMoveAngle();

private:
    static std::vector<std::shared_ptr<Controller_Keyboard>> keyListeners;
};
