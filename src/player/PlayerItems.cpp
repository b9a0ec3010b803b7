// The player's item button (tap to use, hold to open the backpack), item use,
// the activate input, coins and experience.
#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Sounds.h"
#include "effects/PopUpParticle.h"
#include "items/Bomb.h"
#include "items/ClusterBomb.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/PlayerProfile.h"
#include "items/PoisonBomb.h"
#include "items/StickyBomb.h"
#include "items/SunshineBomb.h"
#include "player/Player.h"
#include "ui/HUD.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {
// Frames the item button must be held before the backpack opens.
constexpr Int HOLD_FRAMES = 15;
}  // namespace

// A trigger counts as down past a fifth of its travel. Up and down on the pad stand in for the
// button only while no controllers are counted.
bool Player::activateDown() const {
    return controller->RIGHT_SHOULDER || controller->RIGHT_TRIGGER > 0.2 ||
           (Controls::NUM_CONTROLLERS == 0 && (controller->D_UP || controller->D_DOWN));
}

// Called at the top of every update, whatever the state: a press is caught
// on the frame it goes down even while the player cannot act on it.
void Player::trackActivatePress() {
    const bool down = activateDown();
    // Only the change from up to down starts a press, so holding the button does not refill the
    // two counters.
    if (down && !activateWasDown) {
        activatePress = ACTIVATE_BUFFER_FRAMES;
        activateOffer = ACTIVATE_OFFER_FRAMES;
    } else if (activatePress > 0) {
        // The kept press runs out by frames whether or not the button is still held.
        --activatePress;
    }
    // Letting go ends the block that takeActivation puts on a held button.
    if (!down) activateTaken = false;
    // This must come after the comparison above, which needs the previous frame's value.
    activateWasDown = down;
}

// Called in the states in which the player is free to act. The value set
// is read by the things the player stands at until its next update.
bool Player::isActivating() {
    // A kept press counts even if the button is already up; a held button counts until something
    // has taken it.
    activating = activatePress > 0 || (activateDown() && !activateTaken);
    // The offer shrinks only on the ground, so a press made in the air is not used up before
    // landing. With one offer frame left the press is dropped here, yet activating, set above,
    // stays true for this last frame.
    if (activatePress > 0 && grounded > 0 && --activateOffer <= 0) activatePress = 0;
    return activating;
}

// Uses up the press so that one push serves one thing. A button still held is marked as taken and
// must be released before it counts again; after a quick tap there is no hold to block.
void Player::takeActivation() {
    activatePress = 0;
    activateTaken = activateDown();
    activating = false;
}

void Player::getCoin(Int amount) {
    // A negative amount takes coins away, but never below zero: 3 coins and an amount of -5 leave
    // 0.
    playerProfile->coins = std::max(0, playerProfile->coins + amount);
    if (hud) hud->coinUpdate();
}

void Player::getExp(Int amount) {
    PlayerProfile::xp += doubleXpFrames > 0 ? 2 * amount : amount;
    const auto& p = *playerProfile;
    // Experience is added above in any case; only the HUD update stops once the three levels add
    // up to more than 38.
    if (p.level_life + p.level_strength + p.level_rock <= 38 && hud) hud->expUpdate();
}

// Runs the item button as a small counter: zero is idle, a press starts it at 1, and each held
// frame adds one. Release uses the item, while a long hold opens the backpack. It returns true
// only when the state has changed to the inventory, so a caller can end its update there.
bool Player::canBomb() {
    if (controller->A_UP && bombReleased) {
        bombCharge = 1;
        // Cleared so that a continued hold does not restart the count. It must still be false on
        // the frame the button comes up, or the branch below returns before the item is used.
        bombReleased = false;
    } else if (!controller->A_UP && bombReleased) {
        return false;
    }
    if (bombCharge < 1) return false;
    // The test below uses the count before this step: the press frame gives 1, and the fifteenth
    // held frame gives 15 and meets HOLD_FRAMES.
    const Int chargeBefore = bombCharge++;
    if (!controller->A_UP && !disableBomb) {
        activateItem();
        bombCharge = 0;
        return false;
    }
    if (chargeBefore < HOLD_FRAMES) return false;
    if (!disableInventory && Sprites::onGround(this)) {
        // Zeroing the count keeps the release that follows from also using the item.
        bombCharge = 0;
        changeState(Sprites::STATE_INVENTORY);
        return true;
    }
    // In the air the hold waits for the landing.
    return false;
}

void Player::throwBomb(const std::shared_ptr<Bomb>& bomb) {
    Audio::playSwipeSound();
    bomb->team = team;
    // The bomb starts at half the body's height above the feet; if it cannot be added, the town
    // scaling is skipped.
    if (!Sprites::add(bomb, true, true, x, y - std::floor(height / 2.0), z + 2)) return;
    if (Map::inTown == 1) {
        bomb->targetScale = 1.5;
        // Rounded up to whole units, so a width of 21 becomes 32.
        bomb->width = static_cast<Int>(std::ceil(bomb->width * 1.5));
        bomb->height = static_cast<Int>(std::ceil(bomb->height * 1.5));
    }
}

void Player::potionEffect() {
    if (hud) hud->damageUpdate(1);
    // The sign starts 50 above the head, and yDist holds the same offset from the player: at a
    // height of 90 both are 140 above the feet.
    auto sign = std::make_shared<PopUpParticle>(PopUpParticle::Params{.image = "potionUse0001",
                                                                      .target = shared_from_this(),
                                                                      .yDist = -50 - height,
                                                                      .layer = 5,
                                                                      .frames = 40,
                                                                      .scale = 3,
                                                                      .delay = 10,
                                                                      .timer = 45,
                                                                      .frameRate = 2});
    Sprites::add(sign, true, false, x, y - height - 50, z);
    healingParticles = 30;
}

void Player::activateItem() {
    auto item = inventory ? inventory->CURRENT_ITEM : nullptr;
    if (item) {
        const Float bvx = 7.0 * facing;
        const Float bvy = -8;
        const bool loaded = item->ammo > 0;
        auto denied = [this] {
            Audio::playSound(Sounds::ui_denied);
            if (hud) hud->shakeItem();
        };
        switch (item->item) {
            case Inventory::ITEM_BOMB_NORMAL:
                if (!loaded) {
                    denied();
                    break;
                }
                // Lowered directly, so the normal bomb keeps its place at zero ammo and is denied
                // from then on.
                item->ammo -= 1;
                throwBomb(std::make_shared<Bomb>(team, bvx, bvy));
                break;
            case Inventory::ITEM_BOMB_SUNSHINE:
            case Inventory::ITEM_BOMB_POISON:
            case Inventory::ITEM_BOMB_STICKY:
            case Inventory::ITEM_BOMB_CLUSTER: {
                if (!loaded) {
                    denied();
                    break;
                }
                // The kind is read before the ammo is spent, because spending the last one takes
                // the item out of the bag.
                const Int kind = item->item;
                inventory->updateItemAmmo(item, -1);
                std::shared_ptr<Bomb> bomb;
                if (kind == Inventory::ITEM_BOMB_SUNSHINE) bomb = std::make_shared<SunshineBomb>(team, bvx, bvy);
                else if (kind == Inventory::ITEM_BOMB_POISON) bomb = std::make_shared<PoisonBomb>(team, bvx, bvy);
                else if (kind == Inventory::ITEM_BOMB_STICKY) bomb = std::make_shared<StickyBomb>(team, bvx, bvy);
                else bomb = std::make_shared<ClusterBomb>(team, bvx, bvy);
                throwBomb(bomb);
                break;
            }
            case Inventory::ITEM_POTION_HEALTH_SMALL:
                if (!loaded) {
                    denied();
                    break;
                }
                // The last draught leaves the bag, as a special bomb does; the
                // large potion every bag starts with stays, shown empty.
                inventory->updateItemAmmo(item, -1);
                // Restores three tenths of full health, capped at full: 50 of 100 becomes 80, and
                // 80 becomes 100.
                playerProfile->hp = std::min(playerProfile->hp + 0.3 * playerProfile->totalHp, playerProfile->totalHp);
                // The player and the profile each hold a health value, so both must change
                // together.
                hp = playerProfile->hp;
                potionEffect();
                break;
            case Inventory::ITEM_POTION_HEALTH_LARGE:
                if (!loaded) {
                    denied();
                    break;
                }
                item->ammo -= 1;
                playerProfile->hp = playerProfile->totalHp;
                hp = playerProfile->totalHp;
                potionEffect();
                break;
            case Inventory::ITEM_POTION_INVINCIBLE:
            case Inventory::ITEM_POTION_DOUBLE_XP:
            case Inventory::ITEM_POTION_DOUBLE_DAMAGE: {
                if (!loaded) {
                    denied();
                    break;
                }
                const Int kind = item->item;
                inventory->updateItemAmmo(item, -1);
                // Longer protection already running is kept, whereas the two boosts below restart
                // at their full time and do not add up.
                if (kind == Inventory::ITEM_POTION_INVINCIBLE) invincible = std::max(invincible, INVINCIBLE_POTION_FRAMES);
                else if (kind == Inventory::ITEM_POTION_DOUBLE_XP) doubleXpFrames = BOOST_POTION_FRAMES;
                else doubleDamageFrames = BOOST_POTION_FRAMES;
                potionEffect();
                break;
            }
            case Inventory::ITEM_DIAMOND_ONE:
                // This item neither checks nor spends ammo.
                giraffeLove = 30;
                break;
            default:
                // The other diamond items have no use yet.
                break;
        }
    }
    // Reached after a denied use as well, and needed after a successful one because the current
    // item may have just left the bag.
    if (hud && inventory) hud->itemUpdate(inventory->getCurrentImage());
}
