/*
 * Receives the platform's input events and keeps what the game reads from them: held flags per
 * control, the pointer in stage coordinates and the controllers in the player slots. A key goes to
 * the current screen, then through the bindings into the held flags, and last to the keyboard
 * controllers, which get it even when the screen consumed it. Pad events are routed by instance id
 * to a pad object, which passes them on. Events start to arrive once init has registered the
 * listener, so init fills the slots before that.
 */
#include "app/Controls.h"

#include <cmath>
#include <string>

#include "app/App.h"
#include "app/Controller.h"
#include "app/Controller_Keyboard.h"
#include "app/GamePad.h"
#include "app/Main.h"
#include "platform/DisplayObject.h"
#include "platform/GamePads.h"
#include "platform/Platform.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "ui/Button.h"
#include "ui/Menu.h"
#include "ui/Transition.h"
#include "world/Utils.h"
#include "worldmap/MapPlayer.h"

// The position is the control id, and a code may appear twice: 90 stands at 4 and 7, so one key
// drives both USE and THROW, and 83 drives both BOMB (8) and S (12).
const std::vector<Int> Controls::DEFAULT_KEYS = {40, 38, 39, 37, 90, 88, 67, 90, 83, 80, 87, 65, 83, 68, 32};
// Must stay below DEFAULT_KEYS: statics of one source file are initialised in order, and this one
// reads the finished vector's size, 15.
const Int Controls::NUM_CONTROLS = static_cast<Int>(Controls::DEFAULT_KEYS.size());

std::vector<Int> Controls::keys;
std::vector<bool> Controls::down;
bool Controls::leftMouseDown = false;
Int Controls::mouseDownTimer = 0;
Float Controls::prevMouseX = -1;
Float Controls::prevMouseY = -1;
std::shared_ptr<Controller_Keyboard> Controls::keyboard1;
std::shared_ptr<Controller_Keyboard> Controls::keyboard2;
Float Controls::mouseX = 0;
Float Controls::mouseY = 0;
Float Controls::pointerX = 0;
Float Controls::pointerY = 0;
Int Controls::NUM_CONTROLLERS = 0;
std::array<std::shared_ptr<Controller>, Controls::NUM_SLOTS> Controls::controllers;
std::map<Int, std::shared_ptr<GamePad>> Controls::pads;
std::vector<std::shared_ptr<Controller_Keyboard>> Controls::keyListeners;
std::vector<void (*)()> Controls::rightMouseUpListeners;

namespace {

// The platform's events, handed to the hub's statics in arrival order.
class InputListener : public PlatformListener {
public:
    void keyDown(int keyCode) override { Controls::keyDown(keyCode); }
    void keyUp(int keyCode) override { Controls::keyUp(keyCode); }
    void mouseMove(double x, double y) override {
        Controls::pointerX = x;
        Controls::pointerY = y;
    }
    void mouseDown(int button) override {
        if (button == 0) Controls::mouseDown();
    }
    void mouseUp(int button) override {
        if (button == 0) Controls::mouseUp();
        if (button == 1) Controls::rightMouseUp();
    }
    void padAdded(int id) override { Controls::padAdded(id); }
    void padRemoved(int id) override { Controls::padRemoved(id); }
    void padButton(int id, int button, bool isDown) override { Controls::padButton(id, button, isDown); }
    void padAxis(int id, int axis, double value) override { Controls::padAxis(id, axis, value); }
    void resized() override { Main::stageResized(); }
};

// Has static storage because init hands out its address and events keep coming after init has
// returned.
InputListener listener;

void setDown(Int control, bool value) {
    if (control < 0) return;
    // Setting control 14 on an empty vector grows it to 15 entries, the new ones false. Negative
    // ids were turned away above, before the cast could make them huge.
    if (static_cast<std::size_t>(control) >= Controls::down.size()) Controls::down.resize(control + 1, false);
    Controls::down[control] = value;
}

}  // namespace

void Controls::init() {
    TRACE("Controls.init()");
    keyListeners.clear();
    for (auto& slot : controllers) slot = std::make_shared<Controller>();
    keyboard1 = std::make_shared<Controller_Keyboard>();
    keyboard2 = std::make_shared<Controller_Keyboard>();
    // The keyboard takes slot 0 only when no pad is counted. Its id stays -1, so the first pad
    // replaces it in the slot, while keyListeners keeps it alive and hearing keys.
    if (NUM_CONTROLLERS <= 0) {
        keyboard1->reset();
        controllers[0] = keyboard1;
    }
    // Keys, the mouse and pads (those present at start arrive as connect
    // events from the next pump on) now come to the hub.
    Platform::setListener(&listener);
    setupDefaults();
    release();
    TRACE("End of Controls.init()");
}

void Controls::setupDefaults() {
    TRACE("Controls.setupDefaults()");
    setupDefaultKeys();
    setupDefaultController();
}

void Controls::setupDefaultKeys() {
    TRACE("Controls.setupDefaultKeys()");
    keys.assign(DEFAULT_KEYS.begin(), DEFAULT_KEYS.end());
}

void Controls::setupDefaultController() { TRACE("Controls.setupDefaultController()"); }

void Controls::release() {
    for (Int i = 0; i < NUM_CONTROLS; ++i) setDown(i, false);
}

void Controls::addKeyListener(const std::shared_ptr<Controller_Keyboard>& keyListener) {
    keyListeners.push_back(keyListener);
}

void Controls::keyDown(Int keyCode) {
    if (Main::app) {
        // The screen may replace itself while it handles the key; it stays
        // alive until the call returns.
        auto screen = Main::app;
        bool consumed = screen->keyDown(keyCode);
        // The direction is read after the screen has handled the key, so a transition running by
        // then stops the key from pressing a control as well.
        if (Transition::dir == 0 && !consumed) {
            for (Int i = 0; i < NUM_CONTROLS && i < static_cast<Int>(keys.size()); ++i) {
                // The held test lets one press through per control, however often the key repeats.
                // There is no break, because one code may drive several controls, and the current
                // screen is fetched anew each time since controlDown may change it.
                if (keys[i] == keyCode && !isDown(i)) {
                    setDown(i, true);
                    if (auto current = Main::app) current->controlDown(i);
                }
            }
        }
    }
    // Outside the screen test, so the keyboards hear keys without a screen too. The loop runs over
    // a copy, which stays valid if a handler registers another listener.
    auto listeners = keyListeners;
    for (const auto& k : listeners) k->keyDown(keyCode);
}

void Controls::keyUp(Int keyCode) {
    if (Main::app) {
        auto screen = Main::app;
        // Unlike a press, a release is not held back by a transition, so a control let go while
        // one runs does not stay down on that account.
        if (!screen->keyUp(keyCode)) {
            for (Int i = 0; i < NUM_CONTROLS && i < static_cast<Int>(keys.size()); ++i)
                if (keys[i] == keyCode) setDown(i, false);
        }
    }
    auto listeners = keyListeners;
    for (const auto& k : listeners) k->keyUp(keyCode);
}

void Controls::mouseDown() {
    if (leftMouseDown || Transition::dir != 0) return;
    trackPointer();
    leftMouseDown = true;
    mouseDownTimer = 0;
    if (Menu::numButtons >= 1) {
        if (auto button = Menu::mouseOverButton()) button->select(true);
    }
}

void Controls::addRightMouseUpListener(void (*listener)()) {
    if (!listener) return;
    for (auto added : rightMouseUpListeners)
        if (added == listener) return;
    rightMouseUpListeners.push_back(listener);
}

void Controls::rightMouseUp() {
    trackPointer();
    // A copy again: a listener added during the calls is first called at the next release.
    const auto listeners = rightMouseUpListeners;
    for (auto listener : listeners) listener();
}

void Controls::mouseUp() {
    leftMouseDown = false;
    mouseDownTimer = 0;
}

void Controls::update() {
    if (leftMouseDown) ++mouseDownTimer;
    trackPointer();
}

void Controls::trackPointer() {
    // A minimised window fits the stage at scale 0: the pointer then keeps
    // its last stage position instead of becoming infinite.
    if (Main::appScale > 0) {
        Float offsetX = Main::stageRef ? Main::stageRef->x : 0;
        Float offsetY = Main::stageRef ? Main::stageRef->y : 0;
        // Takes off the stage's offset, then undoes its scale: with offset 100 and scale 0.5, a
        // pointer at 580 becomes (580 - 100) / 0.5 = 960.
        mouseX = (pointerX - offsetX) / Main::appScale;
        mouseY = (pointerY - offsetY) / Main::appScale;
    }
    // A NaN on either side counts as a change (the comparison is false).
    if (!(mouseX == prevMouseX) || !(mouseY == prevMouseY)) {
        prevMouseX = mouseX;
        prevMouseY = mouseY;
        Menu::mouseMove();
    }
}

void Controls::GamePadConnected(const std::shared_ptr<GamePad>& pad) {
    TRACE("CONNTECT!   " + pad->toString() + "  " + pad->guid + "   " + std::to_string(pad->id) + "   " + pad->name);
    Int k = -1;
    for (Int i = 0; i < NUM_SLOTS; ++i) {
        if (!controllers[i] || controllers[i]->id == -1) {
            k = i;
            break;
        }
    }
    // With every slot taken the pad stays unattached and uncounted, so its
    // disconnect later leaves the count alone too.
    if (k < 0) return;
    // A new object instead of a reset of the old one, so a keyboard that held the slot stays
    // intact. Whoever still points at the old controller has to be given the new one, as the two
    // loops below do.
    auto controller = std::make_shared<Controller>();
    controllers[k] = controller;
    controller->reset(pad);
    // Searched by id, not by slot number k; the break leaves further waiting players for later
    // pads.
    for (const auto& player : Player::players) {
        if (player && player->controller && player->controller->id == -1) {
            player->controller = controller;
            break;
        }
    }
    for (const auto& walker : MapPlayer::mapplayers) {
        if (walker && walker->controller && walker->controller->id == -1) {
            walker->controller = controller;
            break;
        }
    }
    ++NUM_CONTROLLERS;
}

void Controls::padAdded(Int id) {
    auto pad = std::make_shared<GamePad>(id, GamePads::name(id), GamePads::guid(id));
    // Stored before a slot is sought, so a pad that finds none is still known here and its later
    // events still find it.
    pads[id] = pad;
    GamePadConnected(pad);
}

void Controls::padRemoved(Int id) {
    auto it = pads.find(id);
    if (it == pads.end()) return;
    // The local pointer keeps the pad alive after the erase, while its disconnect handlers run; by
    // then a lookup of the id finds nothing.
    auto pad = it->second;
    pads.erase(it);
    pad->disconnected();
}

void Controls::padButton(Int id, Int button, bool isDown) {
    auto it = pads.find(id);
    if (it == pads.end()) return;
    auto pad = it->second;
    if (isDown)
        pad->buttonDown(button);
    else
        pad->buttonUp(button);
}

void Controls::padAxis(Int id, Int axis, Float value) {
    auto it = pads.find(id);
    if (it == pads.end()) return;
    auto pad = it->second;
    pad->axis(axis, value);
}

bool Controls::isDown(Int control) {
    return control >= 0 && static_cast<std::size_t>(control) < down.size() && down[control];
}

Int Controls::numDirectionsBeingHeld() {
    return (isDown(DOWN) ? 1 : 0) + (isDown(UP) ? 1 : 0) + (isDown(RIGHT) ? 1 : 0) + (isDown(LEFT) ? 1 : 0);
}

Float Controls::getMoveAngle() {
    bool up = isDown(UP), down_ = isDown(DOWN), right = isDown(RIGHT), left = isDown(LEFT);
    // Diagonals come first, or UP with RIGHT would end as plain UP. The order also settles
    // opposites: UP with DOWN gives 90 degrees, RIGHT with LEFT gives 180, and UP, RIGHT and LEFT
    // together give 135.
    if (up && right) return Utils::DEGREES_135;
    if (down_ && right) return Utils::DEGREES_225;
    if (down_ && left) return Utils::DEGREES_315;
    if (up && left) return Utils::DEGREES_45;
    if (up) return Utils::DEGREES_90;
    if (right) return Utils::DEGREES_180;
    if (down_) return Utils::DEGREES_270;
    if (left) return Utils::DEGREES_360;
    return 0;
}
