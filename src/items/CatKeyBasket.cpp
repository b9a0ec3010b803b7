/*
 * Waits for a player carrying a key, takes the key from them and, once it has flown in, opens,
 * fires its linkages and sends up hearts. Its states run from idle through receiving to STATE_OFF,
 * in which update() accepts no further key. The key sets the length of the wait by writing its
 * flight time into the basket's timer. A basket that starts hidden does none of this until a
 * trigger reveals it.
 */
#include "items/CatKeyBasket.h"

#include <cmath>

#include "effects/PopUpParticle.h"
#include "items/CatKey.h"
#include "items/PickupEffects.h"
#include "player/Player.h"
#include "world/Sprites.h"
#include "world/Utils.h"

CatKeyBasket::CatKeyBasket() {
    type = Sprites::CAT_KEY_BASKET;
    fileName = "CatKeyBasket0001";
    width = 160;
    height = 30;
    (*properties)["visible[b]"] = "true";
    alignment = 48;
    rotation = 0.001;
    vo = -30;
}

void CatKeyBasket::start() {
    GameObject::start();
    y -= 40;
    if (PickupEffects::startsHidden(*this)) {
        scaleIn = -1;
        visible = false;
    }
}

void CatKeyBasket::linkageTrigger(const std::shared_ptr<GameObject>&) {
    // A hidden basket uses the trigger on itself and passes nothing on; a visible one forwards it
    // to its own linkages.
    if (visible) {
        PickupEffects::triggerLinkages(*this);
        return;
    }
    if (scaleIn == -1) {
        xScale = yScale = 0.1;
        visible = true;
        scaleIn = 1;
    } else if (scaleIn == 1) {
        visible = true;
        scaleIn = -1;
    }
}

void CatKeyBasket::update() {
    if (scaleIn == 1) {
        xScale += (1 - xScale) / 3;
        yScale = xScale;
    } else if (scaleIn == -1 && visible) {
        xScale += (0.1 - xScale) / 3;
        yScale = xScale;
        if (xScale <= 0.3) visible = false;
    }
    if (!visible) return;
    if (state == Sprites::STATE_IDLE) updateWaiting();
    else if (state == Sprites::STATE_ACTIVATE_SWITCH) updateReceiving();
    PickupEffects::spring(xScale, xScaleSpeed, 0.2, 0.7);
    PickupEffects::spring(yScale, yScaleSpeed, 0.2, 0.7);
    vo = (frameHeight / 2.0) * (1 - yScale) - 20;
    hearts();
}

void CatKeyBasket::updateWaiting() {
    const auto players = Player::players;
    for (const auto& p : players) {
        if (!p || !Sprites::areColliding(this, p.get()) || !p->canBeHit || !p->hasCat) continue;
        // Replaced further down: the key's switch to STATE_OFF stores its flight time here, such
        // as 30 for 150 pixels.
        timer = 100;
        changeState(Sprites::STATE_ACTIVATE_SWITCH);
        auto key = p->hasCat;
        // target must be set before the switch to STATE_OFF, which aims the flight at it.
        key->target = shared_from_this();
        key->changeState(Sprites::STATE_OFF);
        p->hasCat = nullptr;
    }
}

void CatKeyBasket::updateReceiving() {
    // With 30 stored, 30 calls return here and the 31st opens the basket.
    if (timer-- > 0) return;
    activating = true;
    heartCount = 60;
    frame = 1;
    canBubble = true;
    xScale = 0.5;
    yScale = 1.5;
    PickupEffects::triggerLinkages(*this);
    changeState(Sprites::STATE_OFF);
}

void CatKeyBasket::hearts() {
    if (heartCount <= 0) return;
    // Counting down from 60, a heart appears at 60, 50, 40, 30, 20 and 10: six in all, the first
    // in the very update that opens the basket.
    if (heartCount % 10 == 0) {
        const Int yDist = -Utils::randomInt(height + 20);
        const Int xDist = static_cast<Int>(std::ceil(Utils::randomFloat(-40, 40)));
        auto heart = std::make_shared<PopUpParticle>(PopUpParticle::Params{.image = "heart",
                                                                           .target = shared_from_this(),
                                                                           .yDist = yDist,
                                                                           .layer = layer,
                                                                           .frames = 1,
                                                                           .scale = 0.5,
                                                                           .delay = 10,
                                                                           .timer = 10,
                                                                           .frameRate = 2,
                                                                           .xDist = xDist});
        Sprites::add(heart, true, false, x, y - height - 40, z);
    }
    --heartCount;
}
