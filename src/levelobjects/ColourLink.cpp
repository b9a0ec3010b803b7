/*
 * Turns contact with a floor pad into a linkage signal. While the state is STATE_ACTIVE, update
 * looks for a visible hittable object on the pad, fires the linkages on finding one and keeps it
 * as target until the two part. The offset vo eases to 25 while pressed or in STATE_IDLE, and
 * springs towards 5 while raised and free.
 */
#include "levelobjects/ColourLink.h"

#include "levelobjects/Linkage.h"
#include "world/Sprites.h"

ColourLink::ColourLink() : ColourLink(Sprites::COLOUR_LINK_RED, "ColourLinkRed", "R") {}

ColourLink::ColourLink(Int typeId, const std::string& image, const std::string& colourLetter) {
    type = typeId;
    fileName = image;
    colour = colourLetter;
}

void ColourLink::start() {
    width = 88;
    height = 20;
    GameObject::start();
    vo = (frameHeight - 2) * 0.5;
}

void ColourLink::updateRaised() {
    // The timer runs down even while pressed, so after a press sets it to 20, another needs the
    // old target gone and 20 updates passed.
    if (timer-- <= 1 && !target) {
        Sprites::forEachAsCopied(
            Sprites::spriteCanBeHit,
            [this](const std::shared_ptr<GameObject>& o) {
                return o && o->visible && Sprites::areColliding(o.get(), this, true);
            },
            [this](const std::shared_ptr<GameObject>& o) {
                Linkage::fire(*this, shared_from_this());
                target = o;
                timer = PAUSE_FRAMES;
                return false;
            });
    }
    if (target) {
        vo += (25 - vo) / 5;
        if (!Sprites::areColliding(target.get(), this, true)) target = nullptr;
    } else {
        scaleSpeed = ((5 - vo) * 0.2 + scaleSpeed) * 0.8;
        vo += scaleSpeed;
    }
}

void ColourLink::update() {
    auto self = shared_from_this();
    if (state == Sprites::STATE_ACTIVE) updateRaised();
    else if (state == Sprites::STATE_IDLE) vo += (25 - vo) / 5;
    GameObject::update();
}
