/*
 * Opens a cell when enough linked objects are active together. The linkages play two roles, split
 * by isTrigger: the classes it accepts are counted every update, and the others are the receivers
 * fired after opening. The last count is kept in frame, which also selects the picture, so a
 * difference between the two is what calls changeFrame.
 */
#include "levelobjects/FourDoor.h"

#include <algorithm>

#include "items/CatKeyBasket.h"
#include "items/Chest.h"
#include "levelobjects/BreakBlock.h"
#include "levelobjects/Linkage.h"
#include "levelobjects/PressurePad.h"
#include "levelobjects/RemoteControlSwitch.h"
#include "levelobjects/Switch.h"
#include "levelobjects/SwitchSmashable.h"
#include "levelobjects/UnderwaterHoop.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
// Frames from opening to triggering the receivers.
constexpr Int RECEIVER_DELAY = 10;
}  // namespace

FourDoor::FourDoor() {
    type = Sprites::FOUR_DOOR;
    fileName = "FourBlock0001";
    layer = 4;
}

bool FourDoor::isTrigger(const GameObject* o) {
    return dynamic_cast<const CatKeyBasket*>(o) || dynamic_cast<const RemoteControlSwitch*>(o) ||
           dynamic_cast<const Chest*>(o) || dynamic_cast<const BreakBlock*>(o) ||
           dynamic_cast<const UnderwaterHoop*>(o) || dynamic_cast<const Switch*>(o) ||
           dynamic_cast<const SwitchSmashable*>(o) || dynamic_cast<const FourDoor*>(o) ||
           dynamic_cast<const PressurePad*>(o);
}

void FourDoor::start() {
    GameObject::start();
    prevTile = Linkage::tileFound(*this);
    Linkage::blockCell(*this, prevTile);
}

void FourDoor::sortLinks() {
    // Null links are dropped here, which lets the count in update use the entries unchecked.
    remotecontrolswitches.clear();
    for (const auto& link : linkages)
        if (link && isTrigger(link.get())) remotecontrolswitches.push_back(link);
}

void FourDoor::changeFrame(Int count) {
    frame = count;
    shake = 9;
    if (count != LIGHTS) return;
    // The cell opens at once, while the receivers wait for the timer and the block itself stays
    // visible until completedTimer runs out.
    Linkage::writeTile(*this, prevTile);
    completed = true;
    scaleSpeed = 0.07;
    timer = RECEIVER_DELAY;
}

void FourDoor::update() {
    auto self = shared_from_this();
    GameObject::update();
    sortLinks();
    const auto on = std::count_if(remotecontrolswitches.begin(), remotecontrolswitches.end(),
                                  [](const auto& t) { return t->activating; });
    if (on != frame) changeFrame(static_cast<Int>(on));

    if (timer > 0 && --timer == 0) {
        // Set only now, so another FourDoor linked to this one counts it from the moment the
        // receivers fire.
        activating = true;
        // A copy is walked, so a receiver that changes the linkages cannot upset the loop.
        const auto receivers = linkages;
        for (const auto& link : receivers)
            if (link && !isTrigger(link.get())) link->linkageTrigger(nullptr);
    }

    Linkage::shakeStep(*this, shake);

    if (completed && completedTimer-- <= 1) {
        // From scale 1 the steps run 0.06, 0.05 and down: the block swells to 1.21, is back at 1
        // after 13 frames and is cleared on the 22nd, at 0.01.
        scaleSpeed -= 0.01;
        yScale += scaleSpeed;
        xScale = yScale;
        if (yScale < 0.1) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
}

void FourDoor::clear() {
    GameObject::clear();
    remotecontrolswitches.clear();
    // Frees the cell even if the block is removed before it ever opened.
    Linkage::writeTile(*this, prevTile);
}
