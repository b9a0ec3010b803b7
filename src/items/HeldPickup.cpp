/*
 * Runs a pickup that floats until a grounded player takes it, then follows that player's skeleton
 * until its timer ends. Derived classes add their parts through hooks called at fixed points, and
 * have to set STATE_IDLE and the hold timer before the first update. The base class update is not
 * called here. Taking switches the state, and holding begins with the next update.
 */
#include "items/HeldPickup.h"

#include <cmath>

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Sounds.h"
#include "items/PickupEffects.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

void HeldPickup::update() {
    // Hiding stops everything, including a running link countdown and the hold timer.
    if (!visible) return;
    if (countsLinkages() && linkageTimer > 0 && --linkageTimer == 0) PickupEffects::triggerLinkages(*this);
    if (state == Sprites::STATE_IDLE) {
        updateFloating();
    } else if (state == Sprites::STATE_ACTIVE) {
        updateHeld();
    }
}

void HeldPickup::updateFloating() {
    y += std::cos(bob) * 0.5;
    bob += 0.1;
    floating();
    // The member may have let it go (no longer wanted).
    if (state != Sprites::STATE_IDLE) return;
    PickupEffects::spring(xScale, xScaleSpeed, 0.1, 0.8);
    PickupEffects::spring(yScale, yScaleSpeed, 0.1, 0.8);
    for (const auto& p : Player::players) {
        // A player in the air is refused.
        if (!p || !Sprites::areColliding(this, p.get()) || !p->canBeHit || p->grounded <= 0) continue;
        Audio::playSound(Sounds::collectible);
        Game::flashScreen(1, 0.1, 0.7);
        p->changeState(Sprites::STATE_ITEM_GET);
        // The player and the state are set before taken(), so the hook sees the pickup as already
        // held.
        player = p;
        changeState(Sprites::STATE_ACTIVE);
        taken();
        break;
    }
}

void HeldPickup::updateHeld() {
    // The old value decides: 105 down to 2 are the held frames, 1 is the vanishing one.
    const Int before = timer--;
    if (before > 1) {
        held();
        // Applies for 10 down to 2, nine steps of 0.05, so a scale of 1 ends at 0.55.
        if (before < 11) {
            yScale -= 0.05;
            xScale = yScale;
            vo = (frameHeight / 2.0) * (1 - yScale);
        }
        // The bone position is relative to the screen, hence the camera offsets added below.
        auto bone = player && player->rig ? player->rig->getBonePosition("item") : std::nullopt;
        if (bone) {
            x = bone->x + Map::cameraLeft;
            y = bone->y + Map::cameraTop - frameHeight / 2.0 + 5;
        } else if (!boneTraced) {
            // Without the bone the pickup stays where it is.
            boneTraced = true;
            TRACE("held pickup: the holder's skeleton has no bone \"item\"");
        }
        return;
    }
    Game::shakeScreen(4, 0.1);
    Game::flashScreen(1, 0.1, 0.7);
    Game::sleep = 2;
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    vanish();
}

void HeldPickup::linkageTrigger(const std::shared_ptr<GameObject>&) {
    visible = !visible;
    xScale = yScale = 0.1;
    // Set for each pickup, but counted down only where countsLinkages() is true.
    linkageTimer = 5;
}

void HeldPickup::clear() {
    player = nullptr;
    GameObject::clear();
}
