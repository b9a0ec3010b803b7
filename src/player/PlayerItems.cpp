// The player's activate input, coins and experience. Using items waits for
// the inventory: the item button does nothing yet.
#include <algorithm>

#include "app/Controller.h"
#include "app/Controls.h"
#include "items/PlayerProfile.h"
#include "player/Player.h"
#include "ui/HUD.h"

bool Player::isActivating() {
    activating = controller->RIGHT_SHOULDER || controller->RIGHT_TRIGGER > 0.2 ||
                 (Controls::NUM_CONTROLLERS == 0 && (controller->D_UP || controller->D_DOWN));
    return activating;
}

void Player::getCoin(Int amount) {
    playerProfile->coins = std::max(0, playerProfile->coins + amount);
    if (hud) hud->coinUpdate();
}

void Player::getExp(Int amount) {
    PlayerProfile::xp += amount;
    const auto& p = *playerProfile;
    if (p.level_life + p.level_strength + p.level_rock <= 38 && hud) hud->expUpdate();
}

bool Player::canBomb() { return false; }
