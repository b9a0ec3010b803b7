/*
 * Keeps a shared list of started anchors and animates each one by the state that outside code
 * writes into it. start() enters a point in the list and clear() takes it out; the callback
 * registered with LevelStatics empties the list in one go. update() springs the scale, bobs the
 * height, then hands over to the chosen or not-chosen branch, which sets the picture, emits sparks
 * and opens or closes the button prompt.
 */
#include "levelobjects/GrapplePoint.h"

#include <algorithm>
#include <cmath>

#include "effects/ControlInstruction.h"
#include "levelobjects/Linkage.h"
#include "levelobjects/Traversal.h"
#include "player/Player.h"
#include "world/LevelStatics.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::vector<std::shared_ptr<GrapplePoint>> GrapplePoint::grapplePoints;

namespace {
const bool registeredGrapplePoint = LevelStatics::add([] { GrapplePoint::grapplePoints.clear(); });
constexpr Float POP_SCALE = 1.1;
}  // namespace

GrapplePoint::GrapplePoint() {
    type = Sprites::GRAPPLE_POINT;
    fileName = "GrapplePoint0001";
    width = 30;
    height = 30;
    alignment = 48;
    rotation = 0.01;
    (*properties)["Start Visible?[b]"] = "true";
}

void GrapplePoint::start() {
    grapplePoints.push_back(std::static_pointer_cast<GrapplePoint>(shared_from_this()));
    y -= 40;
    const std::string* shown = Linkage::property(*this, "Start Visible?[b]");
    // Only a property that is present and does not read as true hides the point; a null one leaves
    // it visible.
    if (shown && !Linkage::isTrue(*shown, false)) visible = false;
    bob = Utils::randomInt(5);
    GameObject::start();
}

void GrapplePoint::linkageTrigger(const std::shared_ptr<GameObject>&) {
    // A trigger on a point already showing is ignored, so it does not shrink and grow again.
    // Otherwise the spring in update() carries the scale up from 0.01.
    if (visible) return;
    visible = true;
    xScale = yScale = 0.01;
}

void GrapplePoint::update() {
    // The speed gains a tenth of the distance to 1 and is then halved, so the scale settles
    // without overshooting: a pop to 1.1 gives a speed of -0.005 and a scale of 1.095 on the next
    // step.
    xScaleSpeed = (xScaleSpeed + (1 - xScale) * 0.1) * 0.5;
    xScale += xScaleSpeed;
    yScaleSpeed = (yScaleSpeed + (1 - yScale) * 0.1) * 0.5;
    yScale += yScaleSpeed;
    y += std::cos(bob);
    bob += 0.1;
    if (state == Sprites::STATE_ON) updateChosen();
    else if (state == Sprites::STATE_OFF) updateNotChosen();
    // A prompt that has shrunk away is dropped; the next marking makes one.
    if (controlinstruction && controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED)
        controlinstruction = nullptr;
}

void GrapplePoint::updateChosen() {
    if (!controlinstruction) {
        auto prompt = std::make_shared<ControlInstruction>("");
        // The pointer is kept only if the add succeeds; after a refusal it stays null and the next
        // frame tries again.
        if (Sprites::add(prompt, true, false, x, y - 80, z)) controlinstruction = prompt;
    }
    if (controlinstruction) showWhenToPress();
    // The frame number remembers the look last shown, so the pop happens once per change and not
    // on every chosen frame.
    if (frame != 1) {
        frame = 1;
        xScale = yScale = POP_SCALE;
    }
    Traversal::fallingSpark(*this, layer, x - 20, y + 15);
    Traversal::fallingSpark(*this, layer, x + 30, y + 15);
}

void GrapplePoint::showWhenToPress() {
    // The grapple fires only once its player is off the ground: while every
    // player who has this point chosen stands, its key waits dim under words
    // that say so (blind playtesters pressed it from the lip again and again
    // and saw nothing happen), and it lights up in the air.
    bool standing = false;
    for (const auto& p : Player::players) {
        if (!p || p->closestGrapple.get() != this) continue;
        // One airborne player settles it for the shared key, whatever the players before or after
        // it are doing.
        if (p->grounded < p->extraAirTime) {
            standing = false;
            break;
        }
        standing = true;
    }
    if (standing) {
        controlinstruction->waiting = true;
        controlinstruction->waitCaption = JUMP_FIRST;
    } else {
        controlinstruction->lightUp();
    }
}

void GrapplePoint::updateNotChosen() {
    if (controlinstruction && controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED)
        controlinstruction->changeState(Sprites::STATE_OFF);
    if (frame != 0) {
        frame = 0;
        xScale = yScale = POP_SCALE;
    }
    if (visible) Traversal::fallingSpark(*this, layer - 1, x + 4, y + 30);
}

void GrapplePoint::clear() {
    controlinstruction = nullptr;
    grapplePoints.erase(std::remove_if(grapplePoints.begin(), grapplePoints.end(),
                                       [this](const auto& p) { return p.get() == this; }),
                        grapplePoints.end());
    GameObject::clear();
}
