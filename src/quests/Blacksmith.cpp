/*
 * Sells a refill of one upgrade charge to the player standing at the station. start picks the
 * offer whose place matches Map::place; with no match there is no charge to sell. When the station
 * can serve, update either waits for a player or recomputes the price from the profile, takes a
 * purchase and tells the buying prompt whether to show. draw then uses the cost that update left
 * behind. changeState opens and closes the box and locks the button again for each new customer.
 */
#include "quests/Blacksmith.h"

#include <cmath>

#include "app/Controller.h"
#include "app/Game.h"
#include "app/Main.h"
#include "effects/ControlInstruction.h"
#include "graphics/BitmapFont.h"
#include "items/PlayerProfile.h"
#include "player/Player.h"
#include "quests/Purchase.h"
#include "skeletal/runtime/Rig.h"
#include "ui/HUD.h"
#include "ui/Menu.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

// The buying key's prompt stands this far right of the price.
constexpr Float PROMPT_RIGHT_OF_PRICE = 90;

// One arena's offer and the shift of its station.
struct Offer {
    Int place;
    const char* skin;
    const char* name;
    const char* slot;
    // Points to a member of the profile rather than a value, so the same code can refill whichever
    // charge the arena offers.
    Int PlayerProfile::*charge;
    const Int* full;
    Float dx, dz;
};

const Offer OFFERS[] = {
    {904, "treevale", "Critical hits", "ui/blacksmithSword0001", &PlayerProfile::BLACKSMITH_CRITICAL,
     &PlayerProfile::BLACKSMITH_CRITICAL_TOTAL, 0, 0},
    {908, "pirate", "Electric hits", "ui/blacksmithSword0004", &PlayerProfile::BLACKSMITH_ELECTRIC,
     &PlayerProfile::BLACKSMITH_ELECTRIC_TOTAL, 0, 80},
    {912, "wasteland", "Poison damage", "ui/blacksmithSword0003", &PlayerProfile::BLACKSMITH_POISON,
     &PlayerProfile::BLACKSMITH_POISON_TOTAL, -80, 50},
    {916, "crablantis", "Shells", "ui/blacksmithSword0002", &PlayerProfile::BLACKSMITH_TURTLE,
     &PlayerProfile::BLACKSMITH_TURTLE_TOTAL, 100, 30},
    {920, "moon", "Fire damage", "ui/blacksmithSword0005", &PlayerProfile::BLACKSMITH_FIRE,
     &PlayerProfile::BLACKSMITH_FIRE_TOTAL, 0, 40},
};

}  // namespace

Blacksmith::Blacksmith() = default;

Int Blacksmith::price(Int base, Int charge, Int full) {
    // In this order: 1 - 0.7 comes out a little above 0.3, so 70 of 100 costs 76.
    const Float left = full > 0 ? static_cast<Float>(charge) / full : 1;
    // With a positive base, rounding up keeps the price at 1 or more while any charge is missing,
    // so draw can take 0 to mean full. At base 250, 50 of 100 left costs 125.
    return toInt(std::ceil(base * (1 - left)));
}

Int Blacksmith::gaugeDigit(Int price, Int base) {
    const Float share = base > 0 ? static_cast<Float>(price) / base : 0;
    // A price of 125 on a base of 250 is a share of 0.5; times 5 that is 2.5, rounded up to 3,
    // which gives digit 3.
    return 6 - toInt(std::ceil(share * 5));
}

void Blacksmith::start() {
    GameObject::start();
    makeSkeletons("Blacksmith", "blacksmith", "blacksmithui");
    for (const Offer& offer : OFFERS) {
        if (offer.place != Map::place) continue;
        if (rig) rig->changeSkin(offer.skin);
        abilityName = offer.name;
        abilitySlot = offer.slot;
        charge = offer.charge;
        full = offer.full;
        x += offer.dx;
        z += offer.dz;
    }
    if (!rig) return;
    rig->mixAllAnimations(0.3);
    rig->update();
}

void Blacksmith::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    if (!serves()) return;
    if (newState == Sprites::STATE_ON) {
        disableUI = false;
        ui->anim("in", false);
        ui->addAnim("animation", true);
        rig->anim("talk", true);
        // A button held while walking up buys nothing.
        buttonReleased = false;
    } else if (newState == Sprites::STATE_IDLE) {
        // The box is still drawn while this plays; updateIdle sets disableUI once the animation
        // has completed.
        ui->anim("out", false);
        rig->anim("animation", true);
    }
}

void Blacksmith::update() {
    GameObject::update();
    if (!Sprites::player || !serves()) return;
    bool buyable = false;
    if (state == Sprites::STATE_IDLE) {
        // This may switch to STATE_ON, but the serving branch below then first runs on the next
        // update.
        updateIdle();
    } else if (state == Sprites::STATE_ON && player) {
        const bool left = servedPlayerLeft();
        const Controller* pad = player->controller.get();
        if (!buttonReleased && pad && !pad->A_LEFT) buttonReleased = true;
        const auto& profile = player->playerProfile;
        // Comes before the purchase test, which compares the coins with this cost.
        if (charge && profile) cost = price(baseCost, (*profile).*charge, *full);
        ui->setSlotAttachment("ui/blacksmithTimeLevel0001",
                              "ui/blacksmithTimeLevel000" + std::to_string(gaugeDigit(cost, baseCost)));
        // The refill makes the last condition false, so holding the button does not pay again on
        // the next update.
        if (pad && pad->A_LEFT && buttonReleased && profile && profile->coins >= cost && charge &&
            (*profile).*charge < *full) {
            (*profile).*charge = *full;
            buy(cost);
        }
        // Worked out after the purchase, so a refill made in this update already withdraws the
        // prompt.
        buyable = !left && charge && profile && (*profile).*charge < *full && profile->coins >= cost;
        if (left) changeState(Sprites::STATE_IDLE);
    }
    // Places and steps the box before the prompt reads its "cost" bone, so the prompt follows this
    // update's position.
    placeBox();
    updateBuyPrompt(buyable);
    ui->setSlotAttachment("ui/blacksmithSword0001", abilitySlot.empty() ? "null" : abilitySlot);
}

void Blacksmith::updateBuyPrompt(bool buyable) {
    if (buyPrompt && buyPrompt->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) buyPrompt = nullptr;
    if (!buyable) {
        if (buyPrompt && buyPrompt->state != Sprites::STATE_OFF) buyPrompt->changeState(Sprites::STATE_OFF);
        return;
    }
    const auto price = ui ? ui->getBonePosition("cost") : std::nullopt;
    if (!price) return;
    // The box is drawn on the stage; the prompt is a world object drawn at
    // its y + z, which in a town is its depth.
    const Float px = price->x + Map::cameraLeft + PROMPT_RIGHT_OF_PRICE;
    const Float pz = z + 5;
    // Subtracting pz makes y + z equal the price's world height: with price y 300, cameraTop 100
    // and z 200, pz is 205 and py 195, which add up to 400.
    const Float py = price->y + Map::cameraTop - pz;
    // A prompt already sent away is not revived; a new one takes its place.
    if (!buyPrompt || buyPrompt->state == Sprites::STATE_OFF) {
        auto prompt = std::make_shared<ControlInstruction>("A_LEFT", false);
        // Kept only if it was added; otherwise the next buyable update tries again.
        if (Sprites::add(prompt, true, false, px, py, pz)) buyPrompt = prompt;
        return;
    }
    buyPrompt->x = px;
    buyPrompt->y = py;
}

void Blacksmith::clear() {
    // The prompt is a world object of its own, so it has to be sent away before the reference is
    // dropped.
    if (buyPrompt && buyPrompt->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) buyPrompt->changeState(Sprites::STATE_OFF);
    buyPrompt = nullptr;
    ArenaStation::clear();
}

// Only takes the coins and plays the effects; update has already filled the charge.
void Blacksmith::buy(Int paid) {
    Game::shakeScreen(5, 0.1);
    if (player) player->getCoin(-paid);
    Purchase::starBurst(x, y - 90, z, layer);
}

void Blacksmith::draw(Float r, Float g, Float b) {
    GameObject::draw(r, g, b);
    if (disableUI || !ui) return;
    ui->draw();
    const auto title = ui->getBonePosition("title");
    const auto at = ui->getBonePosition("cost");
    if (!title || !at) return;
    if (HUD::ammoFont) {
        HUD::ammoFont->draw(abilityName, title->x, title->y, 48, fontAlpha, 0.001, 1, 1, 1, 1, 1, -1, -1, Main::CANVAS);
    }
    if (cost != 0) {
        ui->setSlotAttachment("shopuicurrency", "shopuicoin");
        if (Menu::normalFont) {
            Menu::normalFont->draw(std::to_string(cost), at->x, at->y + 5, -1, fontAlpha, 0.0001, 1, 1, 1, 1, 1, -1,
                                   -1, Main::CANVAS);
        }
    } else {
        ui->setSlotAttachment("shopuicurrency", "null");
        if (Menu::normalFont) {
            Menu::normalFont->draw("MAX", at->x - 20, at->y + 5, -1, fontAlpha, 0.0001, 1, 1, 1, 1, 1, -1, -1,
                                   Main::CANVAS);
        }
    }
}
