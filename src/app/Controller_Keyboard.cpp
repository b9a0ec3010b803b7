/*
 * Maps key codes to the controller's button fields through static bindings. A press or release
 * looks up the first matching binding and sets or clears that flag; a code without a binding
 * changes no field. Presses first pass through the set of held keys, which reset does not empty.
 */
#include "app/Controller_Keyboard.h"

#include <memory>

#include "app/Controls.h"

Int Controller_Keyboard::d_left = 0;
Int Controller_Keyboard::d_right = 0;
Int Controller_Keyboard::d_up = 0;
Int Controller_Keyboard::d_down = 0;
Int Controller_Keyboard::a_down = 0;
Int Controller_Keyboard::a_right = 0;
Int Controller_Keyboard::a_left = 0;
Int Controller_Keyboard::a_up = 0;
Int Controller_Keyboard::left_shoulder = 0;
Int Controller_Keyboard::right_shoulder = 0;
Int Controller_Keyboard::start = 0;

void Controller_Keyboard::reset(std::shared_ptr<GamePad>) {
    rest();
    // The controller must already be owned by a shared_ptr, or shared_from_this throws. The
    // listener list is not searched for duplicates, so a second reset would register it twice.
    Controls::addKeyListener(std::static_pointer_cast<Controller_Keyboard>(shared_from_this()));
}

bool* Controller_Keyboard::keyField(Int keyCode) {
    // In the order of the bindings: a code bound twice drives the first.
    if (keyCode == d_left) return &D_LEFT;
    if (keyCode == d_right) return &D_RIGHT;
    if (keyCode == d_up) return &D_UP;
    if (keyCode == d_down) return &D_DOWN;
    if (keyCode == a_down) return &A_DOWN;
    if (keyCode == a_right) return &A_RIGHT;
    if (keyCode == a_left) return &A_LEFT;
    if (keyCode == a_up) return &A_UP;
    if (keyCode == left_shoulder) return &LEFT_SHOULDER;
    if (keyCode == right_shoulder) return &RIGHT_SHOULDER;
    if (keyCode == start) return &START;
    return nullptr;
}

void Controller_Keyboard::keyUp(Int keyCode) {
    held.erase(keyCode);
    if (bool* field = keyField(keyCode)) *field = false;
}

void Controller_Keyboard::keyDown(Int keyCode) {
    if (!held.insert(keyCode).second) return;
    if (bool* field = keyField(keyCode)) *field = true;
}
