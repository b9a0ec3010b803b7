#include "effects/ControlInstruction.h"

#include "world/Sprites.h"

ControlInstruction::ControlInstruction(const std::string&, bool) { state = Sprites::STATE_ON; }

void ControlInstruction::changeState(Int newState, bool option) { GameObject::changeState(newState, option); }

void ControlInstruction::update() {
    GameObject::update();
    if (state == Sprites::STATE_OFF) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}
